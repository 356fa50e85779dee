#pragma once

#include "tests/support/ScopedEnv.h"

#include <QTemporaryDir>

// Points the user's settings and runtime folders into a temporary folder for
// as long as it lives, so that a test or benchmark run leaves the user's own
// settings and instance lock alone. Create it before the application object.
class PrivateHome {
public:
    PrivateHome();

private:
    QTemporaryDir dir_;
    ScopedEnv env_; // gives the folders back before the temporary one goes
};
