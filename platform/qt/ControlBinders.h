#pragma once
// The binder for a control and the widget (or action) of the same name, or
// nullptr with a warning when the two do not fit together.

#include <memory>

#include "platform/qt/FormBinding.h"

std::unique_ptr<ControlBinder> MakeBinder(FormBinding& form, TControl& control, QObject* target);
