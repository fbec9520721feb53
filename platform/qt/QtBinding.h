#pragma once
// Shows window models as real windows. A window's form description (.ui) is
// loaded and every widget whose object name matches a control of the model is
// bound to it: user input enters the logic through Application.Dispatch, and
// every change the logic makes repaints the widget. One binding serves every
// window; the logic never sees a widget.
//
// Which widget stands for which control:
//   TStringGrid  QTableView          TEdit        QLineEdit
//   TLabel       QLabel              TMemo        QPlainTextEdit or QTextEdit
//   TPanel       QLabel or any frame TButton, TSpeedButton  any QAbstractButton
//   TMenuItem    QAction             TUpDown      an empty QWidget that the binding
//                                                 fills with an up and a down arrow
//
// The form description's top-level widget:
//   - its geometry is the window's client size (for a QMainWindow, the area
//     below the menu bar);
//   - the dynamic property "borderStyle" chooses the frame:
//       "sizeable"       a sizeable frame with every title-bar box (the default)
//       "dialogNoClose"  a sizeable frame whose title bar has no buttons at all
//       "none"           neither title bar nor frame
//
// The window lives no longer than its model: destroying the model destroys
// the window. The main program holds each model with its window in a
// BoundForm, which destroys the window first, while the model is whole.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class TForm;

// Loads `uiResource` (e.g. ":/forms/UCmdRec.ui") and binds it to `model`. The
// window stays hidden until the model is shown. Returns nullptr when the form
// description cannot be loaded.
QWidget* CreateFormWindow(TForm& model, const QString& uiResource);

// A window model of type TModel and its window from `uiResource`; the window
// is destroyed before the model.
template <class TModel> class BoundForm {
public:
    explicit BoundForm(const QString& uiResource)
        : model_(std::make_unique<TModel>()), window_(CreateFormWindow(*model_, uiResource)) {}
    BoundForm(const BoundForm&) = delete;
    BoundForm& operator=(const BoundForm&) = delete;

    TModel& Model() const { return *model_; }
    // Null when the form description could not be loaded.
    QWidget* Window() const { return window_.get(); }

private:
    // Declared in this order so that the window goes first.
    std::unique_ptr<TModel> model_;
    std::unique_ptr<QWidget> window_;
};

// The window bound to `model`, or nullptr.
QWidget* FormWindow(const TForm& model);

// The names of the controls of `model` that found no widget of their kind in
// the form description (each also reported as a warning when bound). A renamed
// widget shows here; the tests hold it for a failure.
QStringList UnboundControls(const TForm& model);

// Shows `model` as the main window (its show handler first) and runs the event
// loop until the model hides it; returns the loop's exit code.
int RunMainForm(TForm& model);
