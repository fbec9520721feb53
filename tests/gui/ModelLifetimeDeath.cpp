// A window model destroyed by one of its own handlers stops the program with a
// clear message, instead of leaving the binding to run on with a dangling model.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <memory>

#include "platform/qt/QtBinding.h"
#include "testing/ScriptedUi.h"
#include "tests/gui/TestForm.h"

namespace {

void DestroyTheModelFromItsHandler() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "lifetime";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    ScriptedUi ui;
    Application.SetUi(&ui);
    auto form = std::make_unique<TfTest>();
    QWidget* window = CreateFormWindow(*form, TAMSOLIN_SOURCE_DIR "/tests/gui/TestForm.ui");
    if (!window) return;
    form->btnGo.OnClick = [&form] { form.reset(); };
    window->findChild<QPushButton*>("btnGo")->click();
}

TEST(ModelLifetime, AModelDestroyedByItsOwnHandlerStopsTheProgram) {
    EXPECT_DEATH(DestroyTheModelFromItsHandler(),
                 "fTest: a window model was destroyed inside one of its handlers");
}

} // namespace
