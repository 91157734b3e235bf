pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora

// The eight fields of the learner's details, shared by registration and profile editing.
ColumnLayout {
    id: fields

    // A RegisterViewModel or a ProfileViewModel.
    required property var form


    spacing: 16

    // Gives the keyboard focus to a field by its view-model name ("fullName", "region"…).
    function focusField(name) {
        const byName = {
            fullName: nameField, phone: phoneField, staffNumber: matriculeField, jobTitle: jobField,
            gender: genderField, administration: administrationField, region: regionField
        }
        const target = byName[name]
        if (target)
            target.forceActiveFocus()
    }

    FormTextField {
        id: nameField
        objectName: "fullNameField"
        Layout.fillWidth: true
        label: fields.form.t("register.fullName")
        text: fields.form.fullName
        error: fields.form.fullNameError
        next: phoneField.input
        onEdited: value => fields.form.fullName = value
    }
    FormTextField {
        id: phoneField
        objectName: "phoneField"
        Layout.fillWidth: true
        label: fields.form.t("register.phone")
        text: fields.form.phone
        error: fields.form.phoneError
        inputMethodHints: Qt.ImhDialableCharactersOnly
        next: matriculeField.input
        onEdited: value => fields.form.phone = value
    }
    FormTextField {
        id: matriculeField
        objectName: "matriculeField"
        Layout.fillWidth: true
        label: fields.form.t("register.matricule")
        text: fields.form.staffNumber
        error: fields.form.staffNumberError
        next: jobField.input
        onEdited: value => fields.form.staffNumber = value
    }
    FormTextField {
        id: jobField
        objectName: "jobTitleField"
        Layout.fillWidth: true
        label: fields.form.t("register.jobTitle")
        placeholder: fields.form.t("register.jobTitleHint")
        text: fields.form.jobTitle
        error: fields.form.jobTitleError
        onEdited: value => fields.form.jobTitle = value
    }
    PickerField {
        id: genderField
        objectName: "genderField"
        Layout.fillWidth: true
        label: fields.form.t("register.gender") + " · " + fields.form.t("register.optional")
        hint: fields.form.t("register.selectGender")
        sheetTitle: fields.form.t("register.gender")
        options: fields.form.genderOptions
        value: fields.form.gender
        error: fields.form.genderError
        onChosen: value => fields.form.gender = value
    }
    BirthDateField {
        objectName: "birthDateField"
        Layout.fillWidth: true
        value: fields.form.birthDate
        onChosen: iso => fields.form.birthDate = iso
    }
    PickerField {
        id: administrationField
        objectName: "administrationField"
        Layout.fillWidth: true
        label: fields.form.t("register.administration")
        hint: fields.form.t("register.selectAdmin")
        sheetTitle: fields.form.t("register.administration")
        options: fields.form.administrationOptions
        grouped: true
        value: fields.form.administrationId
        error: fields.form.administrationError
        onChosen: value => fields.form.administrationId = value
    }
    PickerField {
        id: regionField
        objectName: "regionField"
        Layout.fillWidth: true
        label: fields.form.t("register.region")
        hint: fields.form.t("register.selectRegion")
        sheetTitle: fields.form.t("register.region")
        options: fields.form.regionOptions
        value: fields.form.regionId
        error: fields.form.regionError
        onChosen: value => fields.form.regionId = value
    }}
