#include "platform/Form.h"

#include <QMenuBar>
#include <gtest/gtest.h>

// The dealer draw hides the menu it inherits; its window size must then count no menu bar.
TEST(FormMenuBar, AHiddenOneTakesNoRoomInTheWindowSize)
{
    Form form;
    form.AddMenu("mGame", "ｹﾞｰﾑ(&G)");
    form.SetBorderStyle(Form::BorderStyle::Dialog);
    form.SetBounds(0, 0, 300, 200);
    const int withMenu = form.ClientHeight();
    form.MenuBar()->hide();
    form.SetBounds(0, 0, 300, 200);
    EXPECT_EQ(form.ClientHeight(), 200 - 2 * 3 - Form::kCaptionHeight);
    EXPECT_LT(withMenu, form.ClientHeight());
    EXPECT_EQ(form.Height(), 200);
}
