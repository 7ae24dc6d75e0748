#include "support/TestRegistry.h"

#include <cstdio>

// The main of a program that holds several test classes: the first argument names the test
// (tst_Name), the rest go to it as QTest arguments, the program's own name first.
int main(int argc, char* argv[])
{
    const auto& tests = TestRegistry::tests();
    const auto found = argc > 1 ? tests.find(argv[1]) : tests.end();
    if (found == tests.end()) {
        std::fprintf(stderr, "%s: name the test to run first, one of:\n", argc > 0 ? argv[0] : "tests");
        for (const auto& test : tests) {
            std::fprintf(stderr, "  %s\n", test.first.c_str());
        }
        return 2;
    }
    argv[1] = argv[0];
    return found->second(argc - 1, argv + 1);
}
