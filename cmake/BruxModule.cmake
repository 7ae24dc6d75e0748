# brux_refuse_widgets(<sources...>)
# The data side never sees Qt Widgets: its targets have no Widgets include path, so "#include
# <QWidget>" fails to compile, and this check refuses the module-qualified form ("<QtWidgets/...>",
# also print support, which pulls Widgets in), which the Qt root on the include path would find.
function(brux_refuse_widgets)
    foreach(src ${ARGN})
        if(src MATCHES "\\.(cpp|h)$")
            file(STRINGS ${src} found REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](QtWidgets|QtPrintSupport)[/>\"]")
            if(found)
                message(FATAL_ERROR "${src}: the data side does not include Qt Widgets (${found})")
            endif()
        endif()
    endforeach()
endfunction()

# brux_module(<name> [DEPS libs...] [UI_DEPS libs...])
# Builds the folder's *.cpp into the static library <name> (no Qt Widgets) and, when the
# folder has a ui/ subfolder with sources, ui/*.cpp into <name>_ui, which links Widgets.
# Sources are globbed so that adding a unit never touches this file.
function(brux_module name)
    cmake_parse_arguments(ARG "" "" "DEPS;UI_DEPS" ${ARGN})
    file(GLOB core_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
                                         ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    brux_refuse_widgets(${core_src})
    if(core_src)
        add_library(${name} STATIC ${core_src})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE Qt6::Core ${ARG_DEPS})
    endif()
    file(GLOB ui_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h
                                       ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.qrc)
    if(ui_src)
        add_library(${name}_ui STATIC ${ui_src})
        target_include_directories(${name}_ui PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name}_ui PUBLIC ${name} Qt6::Widgets ${ARG_UI_DEPS})
    else()
        add_library(${name}_ui INTERFACE)
        target_link_libraries(${name}_ui INTERFACE ${name} Qt6::Widgets ${ARG_UI_DEPS})
    endif()
endfunction()

# brux_file_scope_names(<source> <out-var>): the names a source declares at the start of a line
# (its file-scope functions, constants, classes and aliases, anonymous namespace included); a source
# with a "using namespace" of its own at file scope gets the name "using namespace".
function(brux_file_scope_names src out)
    set(names)
    file(STRINGS ${src} lines REGEX "^[A-Za-z]")
    foreach(line ${lines})
        if(line MATCHES "^(namespace|template|public|private|protected|return|QT_|Q_|QTEST)")
            continue()
        elseif(line MATCHES "^using namespace")
            list(APPEND names "using namespace")
        elseif(line MATCHES "^(class|struct|union|enum class|enum) +([A-Za-z_][A-Za-z0-9_]*)")
            list(APPEND names ${CMAKE_MATCH_2})
        elseif(line MATCHES "^using +([A-Za-z_][A-Za-z0-9_]*) *=")
            list(APPEND names ${CMAKE_MATCH_1})
        elseif(line MATCHES "^[^(=;{[]*[^A-Za-z0-9_:~]([A-Za-z_][A-Za-z0-9_]*) *[(=[{;]")
            list(APPEND names ${CMAKE_MATCH_1})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# How a program that holds several tests is compiled. Parsing the Qt and project headers is most of
# what compiling a test source costs, and optimising it most of the rest: the test sources are compiled
# without optimisation (the code they test keeps the build type's), BRUX_TEST_UNITY of them to a unit
# (0 compiles each on its own, to check that every test source includes what it uses). A unit includes
# its sources by their path below the project's folder, so that it is the same text in every checkout
# and the compiler cache serves it to any clone. A source that declares at file scope a name an earlier
# source of its unit declares (in an anonymous namespace too, where an overload of the other source
# could be called instead of its own), or that uses a namespace at file scope, is compiled on its own.
set(BRUX_TEST_UNITY 8 CACHE STRING "How many test sources are compiled to one unit (0: each on its own)")
function(brux_test_program target)
    target_compile_options(${target} PRIVATE -O0)
    if(NOT BRUX_TEST_UNITY GREATER 0)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    # A unit takes the next BRUX_TEST_UNITY sources in name order, less those compiled on their own,
    # so that a source set apart leaves the other units as they were.
    set(batch)
    set(seen)
    set(seen_regex)
    set(units)
    set(position 0)
    list(LENGTH sources count)
    foreach(src ${sources})
        math(EXPR position "${position} + 1")
        file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${src})
        brux_file_scope_names(${src} names)
        set(clash)
        if(names)
            set(clash ${names})
            list(FILTER clash INCLUDE REGEX "^(${seen_regex})$")
        endif()
        if(NOT clash AND NOT "using namespace" IN_LIST names)
            # The source stays in the target for the moc to read; its unit compiles it.
            set_source_files_properties(${src} PROPERTIES HEADER_FILE_ONLY ON)
            list(APPEND batch "#include \"${path}\"")
            list(APPEND seen ${names})
            list(JOIN seen "|" seen_regex)
        endif()
        math(EXPR last "${position} % ${BRUX_TEST_UNITY}")
        if(batch AND (last EQUAL 0 OR position EQUAL count))
            math(EXPR index "(${position} - 1) / ${BRUX_TEST_UNITY}")
            set(unit ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity/unity_${index}.cpp)
            list(JOIN batch "\n" text)
            file(CONFIGURE OUTPUT ${unit} CONTENT "// Test sources compiled as one unit.\n${text}\n" @ONLY)
            list(APPEND units ${unit})
        endif()
        if(last EQUAL 0)
            set(batch)
            set(seen)
            set(seen_regex)
        endif()
    endforeach()
    target_sources(${target} PRIVATE ${units})
    set_source_files_properties(${units} TARGET_DIRECTORY ${target} PROPERTIES SKIP_AUTOMOC ON)
endfunction()

# brux_tests(LIBS libs... [UI_LIBS libs...]): the folder's tst_*.cpp, run by ctest offscreen, one
# entry per test, with a pinned locale and time zone so that no result depends on the host. A test
# that includes a header of a ui/ folder is a screen test and also links UI_LIBS; every other test
# links the data-side LIBS only, so it builds without Qt Widgets like the code it tests.
# The tests of a folder share one program, <folder>_tests, and its screen tests another,
# <folder>_screen_tests (support/TestRegistry.h): the first argument names the test to run, so each
# entry is still a process of its own, while a fresh build links two programs per folder instead of
# one per test. A test with a main() of its own is a program of its own, <folder>_<tst_name>;
# "cmake --build --target <folder>_<tst_name>" builds the program of any test.
# PARTS "<tst_name>:<test functions or function:row, comma-separated>" ... runs a long program as
# several ctest entries, each with its share of the test functions, so that they run side by side; a
# last entry runs every function and row that no part names, so nothing added later is left out.
function(brux_tests)
    cmake_parse_arguments(ARG "" "" "LIBS;UI_LIBS;PARTS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" prefix "${folder}")
    # Which program each test goes into.
    set(data_tests)
    set(screen_tests)
    foreach(src ${tests})
        get_filename_component(base ${src} NAME_WE)
        file(STRINGS ${src} screens REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/ui/")
        file(STRINGS ${src} registered REGEX "^[ \t]*QTEST_(GUILESS_|APPLESS_)?MAIN[ \t]*\\(")
        if(NOT screens)
            brux_refuse_widgets(${src})
        endif()
        if(NOT registered)
            set(program_${base} ${prefix}_${base})
            add_executable(${prefix}_${base} ${src})
            if(screens)
                target_link_libraries(${prefix}_${base} PRIVATE testsupport ${ARG_LIBS} ${ARG_UI_LIBS} Qt6::Test)
            else()
                target_link_libraries(${prefix}_${base} PRIVATE testsupport ${ARG_LIBS} Qt6::Test)
            endif()
        elseif(screens)
            set(program_${base} ${prefix}_screen_tests)
            list(APPEND screen_tests ${src})
        else()
            set(program_${base} ${prefix}_tests)
            list(APPEND data_tests ${src})
        endif()
    endforeach()
    if(data_tests)
        add_executable(${prefix}_tests ${data_tests})
        target_link_libraries(${prefix}_tests PRIVATE testmain testsupport ${ARG_LIBS} Qt6::Test)
        brux_test_program(${prefix}_tests)
    endif()
    if(screen_tests)
        add_executable(${prefix}_screen_tests ${screen_tests})
        target_link_libraries(${prefix}_screen_tests PRIVATE testmain testsupport ${ARG_LIBS} ${ARG_UI_LIBS} Qt6::Test)
        brux_test_program(${prefix}_screen_tests)
    endif()
    foreach(src ${tests})
        get_filename_component(base ${src} NAME_WE)
        set(target ${program_${base}})
        if(target STREQUAL ${prefix}_${base})
            set(selector)
        else()
            set(selector ${base})
            # The test's own name still builds it, with the tests it shares its program with.
            add_custom_target(${prefix}_${base})
            add_dependencies(${prefix}_${base} ${target})
        endif()
        set(names)
        set(named)
        set(part 0)
        foreach(entry ${ARG_PARTS})
            if(entry MATCHES "^${base}:(.*)$")
                math(EXPR part "${part} + 1")
                string(REPLACE "," ";" functions "${CMAKE_MATCH_1}")
                add_test(NAME ${prefix}/${base}/${part} COMMAND ${target} ${selector} ${functions})
                list(APPEND names ${prefix}/${base}/${part})
                list(APPEND named ${functions})
            endif()
        endforeach()
        if(names)
            math(EXPR part "${part} + 1")
            string(REPLACE ";" "\n" named "${named}")
            file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${base}.parts "${named}\n")
            add_test(NAME ${prefix}/${base}/${part}
                     COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DTEST=${selector}
                             -DNAMED=${CMAKE_CURRENT_BINARY_DIR}/${base}.parts -P ${PROJECT_SOURCE_DIR}/cmake/RunRemainingTests.cmake)
            list(APPEND names ${prefix}/${base}/${part})
        else()
            add_test(NAME ${prefix}/${base} COMMAND ${target} ${selector})
            set(names ${prefix}/${base})
        endif()
        set_tests_properties(${names} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=America/Sao_Paulo;LANG=C.UTF-8;LC_ALL=C.UTF-8;BRUX_SCHEMA_DIR=${PROJECT_SOURCE_DIR}/schema;BRUX_TESTS_DIR=${PROJECT_SOURCE_DIR}/tests;BRUX_TEST_TEMPLATE_DIR=${PROJECT_BINARY_DIR}/test-template;BRUX_TEST_SERVIDOR=${BRUX_TEST_SERVIDOR}"
            TIMEOUT 300)
        if(BRUX_TEST_ICU)
            set_tests_properties(${names} PROPERTIES ENVIRONMENT_MODIFICATION
                                 "LD_LIBRARY_PATH=path_list_prepend:${BRUX_TEST_ICU}")
        endif()
        # A test that reaches the run's private Firebird server needs it started first; one that
        # seeds the demo takes it from the run's seeded copies, which a run starts without.
        set(fixtures)
        file(STRINGS ${src} servidor REGEX "ServidorDeTeste|Acesso::Servidor|linhasDeAcesso")
        if(servidor)
            list(APPEND fixtures ServidorFirebird)
        endif()
        file(STRINGS ${src} demo REGEX "seedDemo|DemoExercises")
        if(demo)
            list(APPEND fixtures DemoSemeada)
            set_property(TEST ${names} APPEND PROPERTY ENVIRONMENT "BRUX_TEST_DEMO_DIR=${BRUX_TEST_DEMO}")
        endif()
        if(fixtures)
            set_tests_properties(${names} PROPERTIES FIXTURES_REQUIRED "${fixtures}")
        endif()
    endforeach()
endfunction()

# Precompiled headers. Every translation unit would otherwise parse Qt's headers again, most of what
# compiling one costs. A precompiled header serves only compilations with its own settings, and the
# QT_<module>_LIB definitions of the Qt modules a target links vary among the targets (QTest picks the
# application class of a test's main from them). So the targets fall into families by the Qt modules
# they compile with; each family's headers are precompiled once, by a small target of its own with
# the family's settings, and its targets reuse them. A family of a few sources compiles faster
# without. Off by default: on the project's virtual machines, loading a header of 120 to 180 MB into
# every compilation took more system time than parsing saved (a cold build of platform, app and
# statements: 940 s of CPU without, 1050 s with).
option(BRUX_PCH "Precompile the Qt and standard headers shared by the sources" OFF)
set(BRUX_PCH_MINIMUM 6)
set(BRUX_PCH_CORE
    <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QLocale> <QMap>
    <QObject> <QRegularExpression> <QSet> <QString> <QStringList> <QTextStream> <QVariant> <QVector>
    <algorithm> <cmath> <functional> <map> <memory> <optional> <stdexcept> <vector>)
set(BRUX_PCH_WIDGETS
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView>
    <QKeyEvent> <QLabel> <QLineEdit> <QPainter> <QPlainTextEdit> <QPointer> <QPushButton> <QTabWidget>
    <QToolButton> <QVBoxLayout> <QWidget>)
set(BRUX_PCH_TEST <QSignalSpy> <QTemporaryDir> <QTest>)

# brux_qt_modules(<target> <out-var>): the Qt modules <target> compiles with, sorted.
function(brux_qt_modules target out)
    set(modules)
    set(seen)
    get_target_property(queue ${target} LINK_LIBRARIES)
    while(queue)
        list(POP_FRONT queue item)
        if(item IN_LIST seen OR item MATCHES "\\$<" OR NOT TARGET ${item})
            continue()
        endif()
        list(APPEND seen ${item})
        if(item MATCHES "^Qt6::(.+)$")
            list(APPEND modules ${CMAKE_MATCH_1})
        endif()
        get_target_property(next ${item} INTERFACE_LINK_LIBRARIES)
        if(next)
            list(APPEND queue ${next})
        endif()
    endwhile()
    list(SORT modules)
    set(${out} ${modules} PARENT_SCOPE)
endfunction()

# brux_targets(<dir> <out-var>): the compiled targets of <dir> and the folders below it.
function(brux_targets dir out)
    set(found)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
            list(APPEND found ${target})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir ${subdirs})
        brux_targets(${subdir} below)
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Runs once every target exists: sorts the targets into families and gives each family of enough
# sources its precompiled headers. The targets that link QTest take support/TestRegistry.h with them,
# or on its own when their family is not precompiled, so that a folder's tests share a program.
function(brux_precompile_all)
    brux_targets(${PROJECT_SOURCE_DIR} targets)
    set(families)
    foreach(target ${targets})
        brux_qt_modules(${target} modules)
        if(NOT modules)
            continue()
        endif()
        string(JOIN "_" family ${modules})
        get_target_property(sources ${target} SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.cpp$")
        list(LENGTH sources count)
        if(NOT family IN_LIST families)
            list(APPEND families ${family})
            set(${family}_modules ${modules})
            set(${family}_targets)
            set(${family}_sources 0)
        endif()
        list(APPEND ${family}_targets ${target})
        math(EXPR ${family}_sources "${${family}_sources} + ${count}")
    endforeach()
    foreach(family ${families})
        set(headers ${BRUX_PCH_CORE})
        if(Widgets IN_LIST ${family}_modules)
            list(APPEND headers ${BRUX_PCH_WIDGETS})
        endif()
        if(Test IN_LIST ${family}_modules)
            list(APPEND headers ${BRUX_PCH_TEST} <support/TestRegistry.h>)
        endif()
        if(BRUX_PCH AND ${family}_sources GREATER_EQUAL BRUX_PCH_MINIMUM)
            set(owner pch_${family})
            set(source ${PROJECT_BINARY_DIR}/pch/${family}.cpp)
            file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the family's precompiled headers.\n")
            add_library(${owner} STATIC EXCLUDE_FROM_ALL ${source})
            list(TRANSFORM ${family}_modules PREPEND Qt6:: OUTPUT_VARIABLE qt)
            set_target_properties(${owner} PROPERTIES AUTOMOC OFF AUTORCC OFF)
            target_link_libraries(${owner} PRIVATE ${qt})
            target_include_directories(${owner} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
            target_precompile_headers(${owner} PRIVATE ${headers})
            foreach(target ${${family}_targets})
                target_precompile_headers(${target} REUSE_FROM ${owner})
            endforeach()
        elseif(<support/TestRegistry.h> IN_LIST headers)
            foreach(target ${${family}_targets})
                target_compile_options(${target} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/support/TestRegistry.h)
            endforeach()
        endif()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL brux_precompile_all)
