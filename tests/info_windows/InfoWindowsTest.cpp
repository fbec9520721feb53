// The help and about windows, and the main window's Help menu that opens them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/workbench/Fixture.h"

namespace {

// The four windows in the order of start-up, and a scripted user.
struct InfoWindows : Workbench {
    // Sets the main window's place first and then its client size; the about placement is checked
    // against these values.
    void PlaceMain(int left, int top, int clientWidth, int clientHeight) {
        main->SetLeft(left);
        main->SetTop(top);
        main->SetClientSize(clientWidth, clientHeight);
    }
};

TEST_F(InfoWindows, AboutIsPlacedFromTheMainWindowWithHalvesTruncatedTowardZero) {
    struct Case {
        const char* what;
        int left, top, clientWidth, clientHeight;
        int aboutLeft, aboutTop;
    };
    // The expected values fit left + (clientWidth - 250) / 2 and top + (clientHeight - 30) / 2
    // under C++ integer division, which truncates toward zero. For example, 247 gives -3 / 2 = -1,
    // so 200 - 1 = 199, and a 0 by 0 client gives -125 and -15, so 175 and 285.
    const std::vector<Case> cases{
        {"designed size", 100, 50, 975, 528, 100 + 362, 50 + 249},
        {"width 247 gives -1, not -2", 200, 80, 247, 100, 199, 115},
        {"height 29 gives 0", 200, 80, 400, 29, 275, 80},
        {"width 249 and height 31", 10, 10, 249, 31, 10, 10},
        {"odd excess rounds down", 0, 0, 253, 33, 1, 1},
        {"empty client area", 300, 300, 0, 0, 175, 285},
        {"main window left of and above the screen", -400, -20, 500, 90, -275, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceMain(c.left, c.top, c.clientWidth, c.clientHeight);
        int leftWhenShown = 0, topWhenShown = 0;
        // Registered before the click, so the handler sees the position the about window has at
        // the moment it is shown.
        ui.OnModal(u"fAbout", [&](TForm& f) {
            leftWhenShown = f.Left();
            topWhenShown = f.Top();
        });
        main->About1Click();
        EXPECT_EQ(leftWhenShown, c.aboutLeft);
        EXPECT_EQ(topWhenShown, c.aboutTop);
    }
}

TEST_F(InfoWindows, AboutIsPlacedAnewAfterTheMainWindowMovedOrResized) {
    PlaceMain(100, 100, 450, 230);
    main->About1Click();
    EXPECT_EQ(about->Left(), 200);
    EXPECT_EQ(about->Top(), 200);

    // The user drags and resizes the main window; the binding reports it.
    main->WindowMoved(20, 40, 650, 130);
    main->About1Click();
    EXPECT_EQ(about->Left(), 220);
    EXPECT_EQ(about->Top(), 90);
    // Both clicks showed the about window modally, and nothing else was shown modally.
    EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Modal),
              (std::vector<std::u16string>{u"fAbout", u"fAbout"}));
}

TEST_F(InfoWindows, AboutTitleLineIsCompletedWhenTheMainWindowIsShown) {
    // Before DoShow the caption lacks the version.
    EXPECT_EQ(about->Label1.Caption(), u"Tamsolin - ");
    main->DoShow();
    EXPECT_EQ(about->Label1.Caption(), u"Tamsolin - 0.2.4.4  ");
    // Showing the about window itself changes nothing on it.
    main->About1Click();
    EXPECT_EQ(about->Label1.Caption(), u"Tamsolin - 0.2.4.4  ");
}

TEST_F(InfoWindows, AnyClickOnTheAboutWindowClosesIt) {
    struct Case {
        const char* where;
        std::function<void(TfAbout&)> click;
    };
    const std::vector<Case> cases{
        {"the face", [](TfAbout& a) { a.OnClick(); }},
        {"Label1", [](TfAbout& a) { a.Label1.Click(); }},
        {"Label2", [](TfAbout& a) { a.Label2.Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        bool openBefore = false, openAfter = true;
        ui.OnModal(u"fAbout", [&](TForm&) {
            openBefore = about->Visible();
            // The click runs inside the modal handler, as a real click would while the window is
            // shown.
            c.click(*about);
            openAfter = about->Visible();
        });
        // Every case closes the window with mrCancel.
        EXPECT_EQ(about->ShowModal(), TModalResult::mrCancel);
        EXPECT_TRUE(openBefore);
        EXPECT_FALSE(openAfter);
    }
    // No case may report an error through the scripted UI.
    EXPECT_TRUE(ui.Texts(ScriptedUi::Kind::Error).empty());
}

TEST_F(InfoWindows, EscReleasedInTheHelpOrAboutWindowClosesIt) {
    struct Case {
        const char* window;
        TForm& form;
    };
    const std::vector<Case> cases{{"help", *help}, {"about", *about}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Preconditions: KeyPreview lets the form see keys before its controls, and OnKeyUp must
        // be set before it is called below.
        ASSERT_TRUE(c.form.KeyPreview && c.form.OnKeyUp);
        bool openAfterOtherKey = false, openAfterEsc = true;
        ui.OnModal(c.form.Name, [&](TForm& f) {
            // Return comes first, and the form must stay visible after it, so only Esc closes the
            // window.
            uint16_t key = VK::Return;
            f.OnKeyUp(key);
            openAfterOtherKey = f.Visible();
            key = VK::Escape;
            f.OnKeyUp(key);
            openAfterEsc = f.Visible();
        });
        EXPECT_EQ(c.form.ShowModal(), TModalResult::mrCancel);
        EXPECT_TRUE(openAfterOtherKey);
        EXPECT_FALSE(openAfterEsc);
    }
}

TEST_F(InfoWindows, HelpOpensWithTheFocusOnOkAndOkClosesIt) {
    bool focusOnOk = false, openAfterOk = true;
    ui.OnModal(u"fHelp", [&](TForm& f) {
        focusOnOk = f.ActiveControl() == &help->Button1;
        help->Button1.Click();
        openAfterOk = f.Visible();
    });
    main->Help1Click();
    EXPECT_TRUE(focusOnOk);
    EXPECT_FALSE(openAfterOk);
    // Ok leaves ModalResult at mrCancel, like the other ways of closing.
    EXPECT_EQ(help->ModalResult, TModalResult::mrCancel);
}

TEST_F(InfoWindows, HelpKeepsTypedTextAndItsPlaceBetweenShowings) {
    PlaceMain(0, 0, 975, 528);
    ui.OnModal(u"fHelp", [&](TForm& f) {
        help->Memo1.SetText(u"my own notes");
        // Moves and resizes the help window while it is shown, so the second showing can tell
        // whether it kept the new place and size.
        f.WindowMoved(333, 222, 600, 400); // the user moves and resizes it
        help->Button1.Click();
    });
    main->Help1Click();

    std::u16string textShown;
    int leftShown = 0, widthShown = 0;
    ui.OnModal(u"fHelp", [&](TForm& f) {
        textShown = help->Memo1.Text();
        leftShown = f.Left();
        widthShown = f.ClientWidth();
    });
    main->Help1Click();
    EXPECT_EQ(textShown, u"my own notes");
    // Left 333 and width 600 come from the move inside the first showing, not from the main
    // window's placement.
    EXPECT_EQ(leftShown, 333);
    EXPECT_EQ(widthShown, 600);
}

} // namespace
