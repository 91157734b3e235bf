#pragma once

#include "screens/onboarding/learner_form_model.h"

namespace quillora {

// Editing the current learner's details. The gender is required here, and a stored
// administration or region that is no longer offered has to be chosen again.
class ProfileViewModel : public quillora::LearnerFormModel {
    Q_OBJECT
    QML_ELEMENT

public:
    using LearnerFormModel::LearnerFormModel;

    // Reads the reference lists and shows the current learner (after the first frame).
    Q_INVOKABLE void load() override;
    Q_INVOKABLE void submit();

signals:
    // The learner is saved; the page closes.
    void saved(const QString& message);

private:
    std::optional<Learner> m_learner;
};

} // namespace quillora
