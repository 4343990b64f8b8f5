// The main of a window test: the program's application object on the offscreen platform (unless
// one is set) under Turkish number settings, then the QtTest class.
#pragma once

#include "uygulama.h"

#include <QTest>

namespace rvz::test {

// Chooses the offscreen platform when none is set, Turkish as the default locale, and a home
// folder of the program's own (removed at its exit).
void TestOrtamiHazirla();

} // namespace rvz::test

#define RVZ_TEST_ANA(Sinif)                                                                                  \
    int main(int argc, char** argv) {                                                                        \
        rvz::test::TestOrtamiHazirla();                                                                      \
        rvz::app::TUygulama uygulama(argc, argv);                                                            \
        Sinif test;                                                                                          \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
