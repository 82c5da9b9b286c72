/*
 * Drives the shared controls as a user would and checks what they report. ChoiceList must emit
 * chosen only for the user's own choices, and PushButton must ignore Return and count one click
 * per double click. PictureButton must report a click before a double click, and
 * FullScreenClientRect must fit a frame into the work area. Standard and message box texts must
 * read in Chinese. Window gives each check a fresh, shown and active dialog, and the widget_probe
 * helpers deliver clicks and double clicks as a desktop does.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "tests/support/widget_probe.h"
#include "widgets/choice_list.h"
#include "widgets/message_box_dialogs.h"
#include "widgets/picture_button.h"
#include "widgets/placement.h"
#include "widgets/push_button.h"

using testing_support::ClickLine;
using testing_support::DesktopDoubleClick;

namespace {

// A dialog as the windows are built: a list, a one-line box and a button,
// activated and focused as on a desktop.
struct Window {
    // The dialog is shown and activated before any event is sent, because focus and key events
    // only take effect in the active window; the wait lets each check start once the dialog is
    // active.
    Window() {
        auto* layout = new QVBoxLayout(&dialog);
        list = new widgets::ChoiceList(&dialog);
        box = new QLineEdit(&dialog);
        button = new widgets::PushButton(QStringLiteral("交卷"), &dialog);
        layout->addWidget(list);
        layout->addWidget(box);
        layout->addWidget(button);
        dialog.resize(300, 300);
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    // Appends lines numbered from 1 (第1行, 第2行, …) after any lines already in the list.
    void fill(int lines) {
        for (int i = 0; i < lines; ++i) list->addItem(QStringLiteral("第%1行").arg(i + 1));
    }
    QDialog dialog;
    widgets::ChoiceList* list;
    QLineEdit* box;
    widgets::PushButton* button;
};

// Each case gets its own window, so no focus or current row carries over between cases. Besides
// the rows chosen, the button in the same dialog must never be clicked, whatever the case sends.
TEST(ChoiceList, ChoosesOnlyWhatTheUserChooses) {
    const struct {
        const char* what;
        std::function<void(Window&)> act;
        QList<int> chosen;
    } cases[] = {
        {"focus", [](Window& w) { w.list->setFocus(Qt::TabFocusReason); }, {}},
        {"fill and clear by code",
         [](Window& w) {
             // The list already holds four lines, so clearing and refilling it by code must emit
             // nothing.
             w.list->clear();
             w.fill(4);
         },
         {}},
        {"row set by code", [](Window& w) { w.list->setCurrentRow(2); }, {}},
        {"user click", [](Window& w) { ClickLine(w.list, 1); }, {1}},
        {"click on the chosen line",
         [](Window& w) {
             // A second click on the line already chosen emits again, hence two entries.
             ClickLine(w.list, 1);
             ClickLine(w.list, 1);
         },
         {1, 1}},
        {"keyboard down twice, then up",
         [](Window& w) {
             // Focus leaves no current row, so the first Down lands on row 0, the second on row 1,
             // and Up goes back to row 0: {0, 1, 0}.
             w.list->setFocus(Qt::TabFocusReason);
             QTest::keyClick(w.list, Qt::Key_Down);
             QTest::keyClick(w.list, Qt::Key_Down);
             QTest::keyClick(w.list, Qt::Key_Up);
         },
         {0, 1, 0}},
        {"double click",
         [](Window& w) {
             const QPoint at = w.list->visualItemRect(w.list->item(2)).center();
             // The double click yields one chosen(2), from its first press and release; neither
             // the double click event nor the last release adds another.
             DesktopDoubleClick(w.list->viewport(), at);
         },
         {2}},
        {"Return on a chosen line",
         [](Window& w) {
             ClickLine(w.list, 0);
             // Return and Enter choose nothing here because choosesOnReturn_ is off by default.
             // The list accepts them, so they never press the button, and only the click's 0 is
             // recorded.
             QTest::keyClick(w.list, Qt::Key_Return);
             QTest::keyClick(w.list, Qt::Key_Enter);
         },
         {0}},
    };
    for (const auto& c : cases) {
        Window window;
        window.fill(4);
        QSignalSpy chosen(window.list, &widgets::ChoiceList::chosen);
        QSignalSpy pressed(window.button, &QPushButton::clicked);
        c.act(window);
        QList<int> rows;
        for (const QList<QVariant>& signal : chosen) rows << signal.at(0).toInt();
        EXPECT_EQ(rows, c.chosen) << c.what;
        EXPECT_EQ(pressed.count(), 0) << c.what;
    }
}

TEST(ChoiceList, FocusLeavesNoLineChosen) {
    Window window;
    window.fill(3);
    window.list->setFocus(Qt::TabFocusReason);
    // A second focus-in with another reason must not make the first line current either.
    window.list->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(window.list->currentRow(), -1);
    QSignalSpy chosen(window.list, &widgets::ChoiceList::chosen);
    QTest::keyClick(window.list, Qt::Key_Down);  // the keyboard starts at the first line
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 0);
}

TEST(PushButton, NeverDefaultAndOneClickPerDoubleClick) {
    Window window;
    QSignalSpy pressed(window.button, &QPushButton::clicked);
    // Return and Enter in the line box, and Return on the focused button, would trigger a default
    // button or close the dialog; the button must do neither.
    window.box->setFocus();
    QTest::keyClick(window.box, Qt::Key_Return);
    QTest::keyClick(window.box, Qt::Key_Enter);
    window.button->setFocus();
    QTest::keyClick(window.button, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_TRUE(window.dialog.isVisible());

    // A desktop double click counts as one click, and a later single click counts as one more.
    DesktopDoubleClick(window.button);
    EXPECT_EQ(pressed.count(), 1);
    QTest::mouseClick(window.button, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 2);
}

TEST(PictureButton, ADoubleClickIsOneClickThenTheDoubleClick) {
    widgets::PictureButton picture;
    picture.resize(40, 40);
    picture.show();
    QStringList events;
    QObject::connect(&picture, &widgets::PictureButton::clicked, [&] { events << "click"; });
    QObject::connect(&picture, &widgets::PictureButton::doubleClicked, [&] { events << "double"; });
    QTest::mouseClick(&picture, Qt::LeftButton);
    EXPECT_EQ(events, QStringList{"click"});
    events.clear();
    DesktopDoubleClick(&picture);
    EXPECT_EQ(events, (QStringList{"click", "double"}));
    events.clear();
    // A press inside and a release outside is no click.
    QTest::mousePress(&picture, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(&picture, Qt::LeftButton, Qt::NoModifier, QPoint(80, 80));
    EXPECT_TRUE(events.isEmpty());
}

TEST(Placement, FrameSpansTheScreenWidthAndTheWorkAreaHeight) {
    const struct {
        QSize screen;
        int taskbar;
        QMargins frame;
        QRect inside;
    } cases[] = {
        {{1366, 768}, 40, {0, 0, 0, 0}, {0, 0, 1366, 728}},
        {{1366, 768}, 40, {1, 20, 1, 5}, {1, 20, 1364, 703}},
        {{1600, 900}, 40, {0, 0, 0, 0}, {0, 0, 1600, 860}},
        {{1600, 900}, 40, {1, 20, 1, 5}, {1, 20, 1598, 835}},
        {{1600, 900}, 0, {1, 20, 1, 5}, {1, 20, 1598, 875}},
    };
    for (const auto& c : cases) {
        const QRect screen(QPoint(0, 0), c.screen);
        // The work area is the screen minus a taskbar at the bottom. For example, 1366x768 with a
        // 40-pixel taskbar gives a 1366x728 work area, and frame margins 1,20,1,5 leave
        // 1,20,1364x703 inside.
        const QRect work(0, 0, c.screen.width(), c.screen.height() - c.taskbar);
        const QRect inside = widgets::FullScreenClientRect(screen, work, c.frame);
        EXPECT_EQ(inside, c.inside) << c.screen.width() << "x" << c.screen.height();
        // Adding the frame back must give exactly the work area, so the outer window neither
        // overhangs nor falls short.
        const QRect outer = inside.marginsAdded(c.frame);
        EXPECT_EQ(outer, work);
    }
}

TEST(Translation, StandardButtonsReadInChinese) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("消息询问"), QStringLiteral("问"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    // These texts come from the Chinese translation that test_main loads before any test runs; Yes
    // and No keep their keyboard mnemonics.
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
}

}  // namespace

// A box given no title of its own carries the program's Chinese title (the
// programs used to pass their file names).
TEST(MessageBoxes, UntitledBoxesCarryTheProgramsTitle) {
    for (const QString& title : {widgets::kClientTitle, widgets::kEditorTitle}) {
        widgets::MessageBoxDialogs dialogs(title);
        QString shownTitle;
        // The timer is queued before plain() opens the modal box, so it runs inside the box's
        // event loop, reads the title and accepts the box, which lets plain() return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shownTitle = box->windowTitle();
            box->accept();
        });
        dialogs.plain(nullptr, QStringLiteral("查询错误: x"));
        EXPECT_EQ(shownTitle, title);
    }
    EXPECT_EQ(widgets::kClientTitle, QStringLiteral("通用考试软件"));
    EXPECT_EQ(widgets::kEditorTitle, QStringLiteral("题库编辑器"));
}
