#pragma once

#include "DatabaseMessages.h"

#include <QtTest>

// A test's main, as the programs' mains: the SQLite door's errors worded as the window and
// the tool word them, then QTest's own main (with a QApplication, or a QCoreApplication).
#define PELLOMAR_TEST_MAIN(TestObject)                                                             \
    QTEST_MAIN_WRAPPER(TestObject, DatabaseMessages::install(); QTEST_MAIN_SETUP())
#define PELLOMAR_GUILESS_TEST_MAIN(TestObject)                                                     \
    QTEST_MAIN_WRAPPER(TestObject, DatabaseMessages::install(); QTEST_QAPP_SETUP(QCoreApplication))
