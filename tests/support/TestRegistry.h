#pragma once

#include <QTest>

#include <cstring>
#include <map>
#include <string>

// The test classes of one folder share a program: each tst_<Name>.cpp keeps its QTEST_MAIN (or
// QTEST_GUILESS_MAIN, QTEST_APPLESS_MAIN), which here registers the test's own main under the
// source's name instead of defining main(), and the program's main (main/TestMain.cpp) runs the one
// its first argument names: "<program> tst_Name [QTest arguments...]". Each run is still a process of
// its own with a single test class, as when every test was a program of its own.
// A helper a test source defines outside an anonymous namespace is shared by every test of its
// program, so two sources of a folder must not define one name differently. The program's sources are
// compiled several to a unit (cmake/BruxModule.cmake), so the names this header defines carry the
// test class's name, which is unique in a program.
namespace TestRegistry {

using Main = int (*)(int argc, char* argv[]);

// Every registered test by its source's base name; filled while the program starts.
inline std::map<std::string, Main>& tests()
{
    static std::map<std::string, Main> registered;
    return registered;
}

// Registers the main of the source at path (the test's __FILE__) under the source's base name.
inline bool add(const char* path, Main main)
{
    const char* slash = std::strrchr(path, '/');
    std::string name = slash ? slash + 1 : path;
    const std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    tests().emplace(name, main);
    return true;
}

} // namespace TestRegistry

#ifndef QTEST_MAIN_WRAPPER
#error "QTest no longer defines QTEST_MAIN_WRAPPER: TestRegistry.h must follow how it defines the test's main()"
#endif
#undef QTEST_MAIN_WRAPPER
// QTest's own body for the test's main(), under another name, registered while the program starts.
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                                            \
    namespace {                                                                                                        \
    int runRegistered##TestObject(int argc, char* argv[])                                                              \
    {                                                                                                                  \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                                        \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                             \
        __VA_ARGS__                                                                                                    \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    const bool registered##TestObject = TestRegistry::add(__FILE__, &runRegistered##TestObject);                       \
    }
