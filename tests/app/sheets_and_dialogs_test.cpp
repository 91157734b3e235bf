// The shared sheet and dialog drawn in a small window at the largest text size: their choices and
// buttons stay within reach, the long voice list scrolls and moves from the keyboard, and a
// dangerous confirmation shows its answer in red.

#include "app/screen_services_fixture.h"
#include "screens/account/account_view_model.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace quillora {
namespace {

class SmallWindow : public ::testing::Test {
protected:
    QQuickWindow* load(const QByteArray& qml, const QVariantMap& properties = {})
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.setInitialProperties(properties);
        engine.loadData(qml);
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        if (window) {
            window->show();
            window->requestActivate();
        }
        return window;
    }

    template <typename T = QQuickItem> T* find(QQuickWindow* window, const char* name)
    {
        // Popups put their content in the overlay, not under the window's content item.
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    static QRectF onScene(QQuickItem* item)
    {
        return QRectF(item->mapToScene(QPointF(0, 0)), item->size());
    }

    // Declared before the engine so that it outlives the bindings that read it.
    AccountViewModel account;
    QQmlApplicationEngine engine;
};

TEST_F(SmallWindow, ADialogLongerThanTheWindowScrollsAndKeepsItsButtonsInSight)
{
    QQuickWindow* window = load(R"(
import QtQuick
import QtQuick.Layouts
import Quillora.App
import Quillora
Window {
    width: 800
    height: 600
    ConfirmDialog {
        id: dialog
        objectName: "dialog"
        title: "Supprimer"
        message: "Ce qui sera effacé"
        noText: "Annuler"
        yesText: "Supprimer"
        danger: true
        Repeater {
            model: 30
            AppText {
                required property int index
                Layout.fillWidth: true
                text: "Ligne " + index + " d'un texte assez long pour passer à la ligne dans la boîte."
            }
        }
    }
    Component.onCompleted: {
        AppTheme.textScale = 1.5
        dialog.open()
    }
}
)");
    ASSERT_NE(window, nullptr);
    auto* dialog = find<QObject>(window, "dialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }, 30000));
    QQuickItem* yes = find(window, "dialogYesButton");
    QQuickItem* scroller = find(window, "dialogScroller");
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(scroller, nullptr);
    const QRectF inWindow(0, 0, window->width(), window->height());
    EXPECT_TRUE(inWindow.contains(onScene(yes))) << onScene(yes).bottom();
    EXPECT_TRUE(scroller->property("interactive").toBool());
    // The danger form of the button.
    EXPECT_EQ(yes->property("variant").toInt(), 3);
}

// The first time a dialog or a sheet opens, the keyboard (and a screen reader) is inside it: on a
// dialog's field, else its safe answer; on a sheet's first choice. Escape answers no.
TEST_F(SmallWindow, DialogsAndSheetsTakeTheFocusWhenTheyOpenAndEscapeAnswersNo)
{
    QQuickWindow* window = load(R"(
import QtQuick
import Quillora
Window {
    width: 800
    height: 600
    property var answers: []
    ConfirmDialog {
        objectName: "plain"
        title: "S’inscrire ?"
        noText: "Annuler"
        yesText: "S’inscrire"
        onAnswered: yes => answers = answers.concat([yes])
    }
    ConfirmDialog {
        objectName: "danger"
        title: "Supprimer ?"
        noText: "Annuler"
        yesText: "Supprimer"
        danger: true
    }
    ConfirmDialog {
        objectName: "withField"
        title: "Téléphone"
        noText: "Annuler"
        yesText: "Valider"
        FormTextField { objectName: "field" }
    }
    BottomSheet {
        objectName: "sheet"
        title: "Délai"
        SheetChoiceRow { objectName: "firstChoice"; title: "5 min" }
        SheetChoiceRow { title: "15 min" }
    }
}
)");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    struct Case {
        const char* popup;
        const char* focused;
    };
    for (const Case& c : {Case{"plain", "dialogYesButton"}, Case{"danger", "dialogNoButton"},
                          Case{"withField", "field"}, Case{"sheet", "firstChoice"}}) {
        auto* popup = find<QObject>(window, c.popup);
        ASSERT_NE(popup, nullptr) << c.popup;
        QMetaObject::invokeMethod(popup, "open");
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 30000)) << c.popup;
        // The focus is on the named item (or inside it), and that item is the popup's, not the
        // page's behind it or another popup's of the same form.
        auto* panel = popup->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(panel, nullptr) << c.popup;
        const auto focusedWhereExpected = [&] {
            bool named = false;
            for (QQuickItem* item = window->activeFocusItem(); item; item = item->parentItem()) {
                named = named || item->objectName() == QLatin1String(c.focused);
                if (item == panel || item == panel->parentItem())
                    return named;
            }
            return false;
        };
        EXPECT_TRUE(QTest::qWaitFor(focusedWhereExpected, 30000)) << c.popup;
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }, 30000)) << c.popup;
    }
    EXPECT_EQ(window->property("answers").toList(), QVariantList{false});
}

// The profile picker's rows answer Enter like every other button.
TEST_F(SmallWindow, AProfileRowOpensWithEnter)
{
    QQuickWindow* window = load(R"(
import QtQuick
import Quillora
Window {
    width: 400
    height: 300
    property int opened: 0
    ProfileRow {
        objectName: "row"
        width: 300
        fullName: "Awa Ngono"
        staffNumber: "MINFI-20417"
        initials: "AN"
        onTapped: opened++
    }
}
)");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QQuickItem* row = find(window, "row");
    ASSERT_NE(row, nullptr);
    row->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_Enter);
    EXPECT_EQ(window->property("opened").toInt(), 2);
}

// A field in error keeps its red border; with the focus it also gets the focus ring, so that the
// focused one never looks like its neighbours in error.
TEST_F(SmallWindow, AFocusedFieldInErrorShowsTheFocusRing)
{
    QQuickWindow* window = load(R"(
import QtQuick
import QtQuick.Layouts
import Quillora
Window {
    width: 400
    height: 300
    ColumnLayout {
        width: 300
        FormTextField { objectName: "first"; Layout.fillWidth: true; label: "Nom"; error: "Champ requis" }
        FormTextField { objectName: "second"; Layout.fillWidth: true; label: "Poste"; error: "Champ requis" }
    }
}
)");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const auto ringShown = [&](const char* field) {
        QQuickItem* ring = find(window, field)->findChild<QQuickItem*>(QStringLiteral("errorFocusRing"));
        return ring && ring->isVisible();
    };
    EXPECT_FALSE(ringShown("first"));
    QTest::keyClick(window, Qt::Key_Tab); // into the first field, as the keyboard goes
    ASSERT_TRUE(QTest::qWaitFor([&] { return ringShown("first"); }, 30000));
    EXPECT_FALSE(ringShown("second"));
    QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ringShown("second"); }, 30000));
    EXPECT_FALSE(ringShown("first"));
}

// A click on an answer that shows only in part takes: the list does not scroll it away between
// the press, which gives it the focus, and the release. The keyboard focus still brings it in sight.
TEST_F(SmallWindow, AnAnswerHalfInSightTakesTheClickAndTabStillRevealsIt)
{
    QQuickWindow* window = load(R"(
import QtQuick
import Quillora
Window {
    width: 400
    height: 300
    property int clicks: 0
    Flickable {
        id: list
        objectName: "list"
        anchors.fill: parent
        contentHeight: 1000
        RevealFocus { flickable: list }
        ChoiceRadio {
            objectName: "first"
            y: 40
            width: 300
            text: "Premier"
        }
        ChoiceRadio {
            objectName: "halfShown"
            y: 280
            width: 300
            text: "Réponse en bas"
            onClicked: clicks++
        }
    }
}
)");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QQuickItem* list = find(window, "list");
    QQuickItem* halfShown = find(window, "halfShown");
    ASSERT_NE(halfShown, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 290));
    EXPECT_EQ(window->property("clicks").toInt(), 1);
    EXPECT_TRUE(halfShown->hasActiveFocus());
    EXPECT_EQ(list->property("contentY").toReal(), 0);

    QQuickItem* first = find(window, "first");
    first->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_TRUE(halfShown->hasActiveFocus());
    EXPECT_GT(list->property("contentY").toReal(), 0) << "the focus came from the keyboard";
}

TEST_F(SmallWindow, TheVoiceSheetStaysWithinSeventyPercentAndItsListScrollsFromTheKeyboard)
{
    auto services = std::make_shared<testing::TestServices>();
    services->speechEngine.offered.push_back({"french", "fr-FR", ""});
    for (int i = 1; i <= 300; ++i)
        services->speechEngine.offered.push_back({"french+variant" + std::to_string(i), "fr-FR", ""});
    account.setServices(services);
    account.load();
    account.openVoicePicker();
    ASSERT_EQ(account.voices()->count(), 301);
    // As for a view model the page creates: its texts come from the engine's string table.
    QQmlEngine::setContextForObject(&account, engine.rootContext());

    QQuickWindow* window = load(R"(
import QtQuick
import Quillora.App
import Quillora
Window {
    id: root
    required property AccountViewModel account
    width: 800
    height: 600
    VoiceSheet {
        id: sheet
        account: root.account
    }
    Component.onCompleted: {
        AppTheme.textScale = 1.5
        sheet.open()
    }
}
)",
                                {{QStringLiteral("account"), QVariant::fromValue(&account)}});
    ASSERT_NE(window, nullptr);
    auto* sheet = find<QObject>(window, "voiceSheet");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->property("opened").toBool(); }, 30000));
    EXPECT_LE(sheet->property("height").toReal(), 0.7 * window->height() + 0.5);

    QQuickItem* list = find(window, "voiceList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->property("count").toInt(), 301);
    EXPECT_GT(list->height(), 0);
    QMetaObject::invokeMethod(list, "forceActiveFocus");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasActiveFocus(); }, 30000));
    EXPECT_EQ(list->property("currentIndex").toInt(), 0);
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_EQ(list->property("currentIndex").toInt(), 1);
    QTest::keyClick(window, Qt::Key_PageDown);
    EXPECT_GE(list->property("currentIndex").toInt(), 2);
    QTest::keyClick(window, Qt::Key_End);
    EXPECT_EQ(list->property("currentIndex").toInt(), 300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->property("contentY").toReal() > 0; }, 30000));
    // The last voice is in sight, within the window.
    auto* current = list->property("currentItem").value<QQuickItem*>();
    ASSERT_NE(current, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QRectF(0, 0, window->width(), window->height()).contains(onScene(current)); }, 30000));

    // The filter narrows the list.
    account.setVoiceFilter(QStringLiteral("variant30"));
    EXPECT_EQ(list->property("count").toInt(), 3); // the base, variant30 and variant300
}

} // namespace
} // namespace quillora
