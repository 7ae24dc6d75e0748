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

# brux_moc(<target>): the meta-object code of the target's sources and headers that declare a
# meta-object (Q_OBJECT, Q_GADGET, Q_NAMESPACE at the start of a line), one moc step each, which the
# build runs side by side with any other step. A header's code compiles in one unit of the target,
# <target>_moc/mocs.cpp; a source includes its own ("#include "tst_X.moc"") from <target>_moc.
# moc is given no include path: what it writes comes from the file's own declarations, and following
# every Qt and standard header each file includes took it seconds per file, in every fresh checkout,
# since the compiler cache does not keep moc's output (about a hundredth of that without them). The
# files it still reads beside the declaring one go to the step's dependencies.
function(brux_moc target)
    get_target_property(sources ${target} SOURCES)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc)
    set(outputs)
    set(units)
    set(included FALSE)
    foreach(src ${sources})
        # The units of brux_unity only include sources, which are read themselves.
        string(FIND "${src}" "${PROJECT_BINARY_DIR}/" generated)
        if(NOT src MATCHES "\\.(h|cpp)$" OR generated EQUAL 0)
            continue()
        endif()
        file(STRINGS ${src} declares REGEX "^[ \t]*Q_(OBJECT|GADGET|NAMESPACE)([^A-Za-z0-9_]|$)" LIMIT_COUNT 1)
        if(NOT declares)
            continue()
        endif()
        get_filename_component(base ${src} NAME_WE)
        if(src MATCHES "\\.h$")
            set(out ${dir}/moc_${base}.cpp)
            list(APPEND units "#include \"moc_${base}.cpp\"")
        else()
            set(out ${dir}/${base}.moc)
            set(included TRUE)
        endif()
        if(out IN_LIST outputs)
            message(FATAL_ERROR "${target}: two files named ${base} declare meta-objects")
        endif()
        add_custom_command(OUTPUT ${out}
                           COMMAND Qt6::moc --no-notes --output-dep-file --dep-file-path ${out}.d -o ${out} ${src}
                           DEPENDS ${src} Qt6::moc DEPFILE ${out}.d
                           COMMENT "moc ${base}" VERBATIM)
        list(APPEND outputs ${out})
    endforeach()
    if(NOT outputs)
        return()
    endif()
    # Generated files the target's compilations include, and so wait for; none is compiled alone.
    set_source_files_properties(${outputs} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${outputs})
    if(included)
        target_include_directories(${target} PRIVATE ${dir})
    endif()
    if(units)
        list(JOIN units "\n" text)
        file(CONFIGURE OUTPUT ${dir}/mocs.cpp CONTENT "// The meta-object code of the target's headers.\n${text}\n" @ONLY)
        target_sources(${target} PRIVATE ${dir}/mocs.cpp)
    endif()
endfunction()

# brux_resources(<target> <qrc>): embeds the files the .qrc lists in <target>'s programs under its
# name (Q_INIT_RESOURCE(<qrc's name>)), compiled so that every checkout gets the same text from rcc:
# the modification times it writes are fixed and the comments name each file by its path below the
# project's folder, so the compiler cache serves the object to any clone. The object is linked into
# every program that links <target>, whether or not anything refers to it.
function(brux_resources target qrc)
    get_filename_component(name ${qrc} NAME_WE)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_rcc/qrc_${name}.cpp)
    add_custom_command(OUTPUT ${out}
                       COMMAND ${CMAKE_COMMAND} -DRCC=$<TARGET_FILE:Qt6::rcc> -DQRC=${qrc} -DNAME=${name}
                               -DOUTPUT=${out} -DROOT=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/FixedResources.cmake
                       DEPENDS ${qrc} Qt6::rcc ${PROJECT_SOURCE_DIR}/cmake/FixedResources.cmake
                       DEPFILE ${out}.d
                       COMMENT "rcc ${name}" VERBATIM)
    add_library(${target}_${name}_rcc OBJECT ${out})
    target_link_libraries(${target}_${name}_rcc PRIVATE Qt6::Core)
    target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${target}_${name}_rcc>)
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
        set(core_qrc ${core_src})
        list(FILTER core_qrc INCLUDE REGEX "\\.qrc$")
        list(FILTER core_src EXCLUDE REGEX "\\.qrc$")
        add_library(${name} STATIC ${core_src})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_DEPS})
        brux_library_unity(${name})
        brux_moc(${name})
        foreach(qrc ${core_qrc})
            brux_resources(${name} ${qrc})
        endforeach()
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE Qt6::Core ${ARG_DEPS})
    endif()
    file(GLOB ui_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h
                                       ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.qrc)
    if(ui_src)
        set(ui_qrc ${ui_src})
        list(FILTER ui_qrc INCLUDE REGEX "\\.qrc$")
        list(FILTER ui_src EXCLUDE REGEX "\\.qrc$")
        add_library(${name}_ui STATIC ${ui_src})
        target_include_directories(${name}_ui PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name}_ui PUBLIC ${name} Qt6::Widgets ${ARG_UI_DEPS})
        brux_library_unity(${name}_ui)
        brux_moc(${name}_ui)
        foreach(qrc ${ui_qrc})
            brux_resources(${name}_ui ${qrc})
        endforeach()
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
    # Read whole and split by hand: as an element of a CMake list, a line would end at a semicolon and
    # run on past an unpaired square bracket. Square brackets, semicolons and backslashes become
    # parentheses, equals signs and slashes, which play the same part in the patterns below.
    file(READ ${src} text)
    string(REPLACE ";" "=" text "${text}")
    string(REPLACE "[" "(" text "${text}")
    string(REPLACE "]" ")" text "${text}")
    string(REPLACE "\\" "/" text "${text}")
    string(REGEX MATCHALL "\n(\\(\\([A-Za-z_]+\\)\\) *)?[A-Za-z][^\n]*" lines "\n${text}")
    foreach(line ${lines})
        # Past the line break and an attribute such as [[noreturn]].
        string(REGEX REPLACE "^\n(\\(\\([A-Za-z_]+\\)\\) *)?" "" line "${line}")
        if(line MATCHES "^(namespace|template|public|private|protected|return|QT_|Q_|QTEST)")
            continue()
        elseif(line MATCHES "^using namespace")
            list(APPEND names "using namespace")
        elseif(line MATCHES "^(class|struct|union|enum class|enum) +([A-Za-z_][A-Za-z0-9_]*)")
            list(APPEND names ${CMAKE_MATCH_2})
        elseif(line MATCHES "^using +([A-Za-z_][A-Za-z0-9_]*) *=")
            list(APPEND names ${CMAKE_MATCH_1})
        # The name before the first bracket or equals sign; one right after a bracket is an argument.
        elseif(line MATCHES "^[^(=;{[]*[^A-Za-z0-9_:~({]([A-Za-z_][A-Za-z0-9_]*) *[(=[{;]")
            list(APPEND names ${CMAKE_MATCH_1})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# brux_header_names(<source> <out-var> <roots...>): the file-scope names of the headers the source
# includes that are found beside the including file or below one of <roots>, and of the headers of those
# roots that they include in turn. What a file includes and declares is read once per configuration.
function(brux_header_names src out)
    set(names)
    set(queue ${src})
    set(read)
    while(queue)
        list(POP_FRONT queue file)
        get_property(known GLOBAL PROPERTY brux_includes_${file} SET)
        if(NOT known)
            get_filename_component(dir ${file} DIRECTORY)
            file(STRINGS ${file} includes REGEX "^#include \"")
            set(found)
            foreach(include ${includes})
                string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" include "${include}")
                foreach(candidate ${dir}/${include} ${PROJECT_SOURCE_DIR}/${include} ${PROJECT_SOURCE_DIR}/tests/${include})
                    if(candidate MATCHES "\\.h$" AND EXISTS ${candidate})
                        get_filename_component(candidate ${candidate} ABSOLUTE)
                        list(APPEND found ${candidate})
                    endif()
                endforeach()
            endforeach()
            list(REMOVE_DUPLICATES found)
            set_property(GLOBAL PROPERTY brux_includes_${file} "${found}")
        endif()
        get_property(includes GLOBAL PROPERTY brux_includes_${file})
        foreach(candidate ${includes})
            if(candidate IN_LIST read)
                continue()
            endif()
            set(inside FALSE)
            foreach(root ${ARGN})
                string(FIND "${candidate}" "${root}/" at)
                if(at EQUAL 0)
                    set(inside TRUE)
                endif()
            endforeach()
            if(inside)
                list(APPEND read ${candidate})
                list(APPEND queue ${candidate})
                get_property(known GLOBAL PROPERTY brux_names_${candidate} SET)
                if(NOT known)
                    brux_file_scope_names(${candidate} found)
                    set_property(GLOBAL PROPERTY brux_names_${candidate} "${found}")
                endif()
                get_property(found GLOBAL PROPERTY brux_names_${candidate})
                list(APPEND names ${found})
            endif()
        endforeach()
    endwhile()
    list(REMOVE_DUPLICATES names)
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# brux_unity(<target> <size> <label> <roots...>): compiles the target's sources <size> to a unit.
# Parsing the Qt and project headers is a good part of what compiling a source costs, and a unit parses
# them once for all its sources. A unit includes its sources by their path below the project's folder,
# so that it is the same text in every checkout and the compiler cache serves it to any clone. A name
# a source declares at file scope that the header of its own name beside it does not declare is its
# own: a helper of its anonymous namespace, a static function, a constant (an overload of a function
# another header declares too). The names a source finds in its headers are those of the headers below
# <roots> it includes, and of those they include. Two sources share a unit
# only if neither declares as its own a name the other declares or finds in its headers (the second
# would not compile, or an overload of the first could be called instead of its own). A source that
# uses a namespace at file scope is the last of its unit, and the macros a source defines are
# undefined after it, so that neither reaches another source. -DBRUX_UNITY_REPORT=ON lists the units
# of every target and the names that made a source start a unit.
function(brux_unity target size label)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(SORT sources)
    # The sources are taken <size> at a time in name order; each goes into the first unit of its group
    # it can share, or starts a unit of its own. Adding or editing a source changes its group only.
    list(LENGTH sources count)
    set(units)
    set(report)
    set(position 0)
    set(group 0)
    set(buckets 0)
    foreach(src ${sources})
        math(EXPR position "${position} + 1")
        file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${src})
        brux_file_scope_names(${src} names)
        brux_header_names(${src} header_names ${ARGN})
        set(own ${names})
        get_filename_component(dir ${src} DIRECTORY)
        get_filename_component(base ${src} NAME_WE)
        if(EXISTS ${dir}/${base}.h)
            brux_file_scope_names(${dir}/${base}.h declared)
            if(declared)
                list(REMOVE_ITEM own ${declared})
            endif()
        endif()
        set(visible ${names} ${header_names})
        list(REMOVE_DUPLICATES visible)
        set(placed -1)
        set(bucket 0)
        while(bucket LESS buckets AND placed EQUAL -1)
            # Its own names against every name of the unit, and every name it declares or finds against
            # the own names of the unit.
            set(clash ${own})
            list(FILTER clash INCLUDE REGEX "^(${bucket_${bucket}_names})$")
            set(clash_back ${visible})
            list(FILTER clash_back INCLUDE REGEX "^(${bucket_${bucket}_own})$")
            if(NOT bucket_${bucket}_closed AND NOT clash AND NOT clash_back)
                set(placed ${bucket})
            endif()
            math(EXPR bucket "${bucket} + 1")
        endwhile()
        if(placed EQUAL -1)
            if(BRUX_UNITY_REPORT AND buckets GREATER 0)
                message(STATUS "  ${path} starts a unit: ${clash} ${clash_back}")
            endif()
            set(placed ${buckets})
            math(EXPR buckets "${buckets} + 1")
            set(bucket_${placed}_sources)
            set(bucket_${placed}_lines)
            set(bucket_${placed}_names)
            set(bucket_${placed}_own)
            set(bucket_${placed}_closed FALSE)
        endif()
        list(APPEND bucket_${placed}_sources ${src})
        list(APPEND bucket_${placed}_lines "#include \"${path}\"")
        file(STRINGS ${src} macros REGEX "^[ \t]*#[ \t]*define[ \t]+[A-Za-z_]")
        foreach(macro ${macros})
            string(REGEX REPLACE "^[ \t]*#[ \t]*define[ \t]+([A-Za-z_][A-Za-z0-9_]*).*" "\\1" macro "${macro}")
            list(APPEND bucket_${placed}_lines "#undef ${macro}")
        endforeach()
        if("using namespace" IN_LIST names)
            set(bucket_${placed}_closed TRUE)
        endif()
        # The names joined as alternatives of a pattern: a name is a word, and no name is empty.
        string(JOIN "|" bucket_${placed}_names ${bucket_${placed}_names} ${visible})
        string(JOIN "|" bucket_${placed}_own ${bucket_${placed}_own} ${own})
        math(EXPR last "${position} % ${size}")
        if(last EQUAL 0 OR position EQUAL count)
            set(bucket 0)
            while(bucket LESS buckets)
                list(LENGTH bucket_${bucket}_sources many)
                if(many GREATER 1)
                    # The sources stay in the target for the moc to read; their unit compiles them.
                    set_source_files_properties(${bucket_${bucket}_sources} TARGET_DIRECTORY ${target}
                                                PROPERTIES HEADER_FILE_ONLY ON)
                    set(unit ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity/unity_${group}_${bucket}.cpp)
                    list(JOIN bucket_${bucket}_lines "\n" text)
                    file(CONFIGURE OUTPUT ${unit} CONTENT "// ${label} compiled as one unit.\n${text}\n" @ONLY)
                    list(APPEND units ${unit})
                endif()
                list(APPEND report "${many}")
                math(EXPR bucket "${bucket} + 1")
            endwhile()
            math(EXPR group "${group} + 1")
            set(buckets 0)
        endif()
    endforeach()
    target_sources(${target} PRIVATE ${units})
    # A type of a source's anonymous namespace that a class of its own header holds is the source's
    # own; in a unit the compiler takes the included source for a header and warns of it.
    set_source_files_properties(${units} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
    if(BRUX_UNITY_REPORT)
        list(JOIN report " " report)
        message(STATUS "${target}: ${count} sources in units of ${report}")
    endif()
endfunction()

# How a library is compiled: BRUX_LIBRARY_UNITY of its sources to a unit (0 compiles each on its own, to
# check that every source includes what it uses). Every header of the project tells a source's own names
# apart. A static library of units links a unit whole where it linked a source alone; no source of the
# libraries registers itself by a static initialiser, so no program does more than it did.
set(BRUX_LIBRARY_UNITY 8 CACHE STRING "How many library sources are compiled to one unit (0: each on its own)")
function(brux_library_unity target)
    if(BRUX_LIBRARY_UNITY GREATER 0)
        brux_unity(${target} ${BRUX_LIBRARY_UNITY} "Library sources" ${PROJECT_SOURCE_DIR})
    endif()
endfunction()

# How a program that holds several tests is compiled: the test sources without optimisation (the code
# they test keeps the build type's), BRUX_TEST_UNITY of them to a unit (0 compiles each on its own, to
# check that every test source includes what it uses). Only the tests' own headers tell a test's own
# names apart: the project's headers are alike in every test.
set(BRUX_TEST_UNITY 8 CACHE STRING "How many test sources are compiled to one unit (0: each on its own)")
function(brux_test_program target)
    target_compile_options(${target} PRIVATE -O0)
    if(BRUX_TEST_UNITY GREATER 0)
        brux_unity(${target} ${BRUX_TEST_UNITY} "Test sources" ${PROJECT_SOURCE_DIR}/tests)
    endif()
    brux_moc(${target})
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
            brux_moc(${prefix}_${base})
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
        set(modifications "LD_PRELOAD=path_list_prepend:$<TARGET_FILE:testmappings>")
        if(BRUX_TEST_ICU)
            list(APPEND modifications "LD_LIBRARY_PATH=path_list_prepend:${BRUX_TEST_ICU}")
        endif()
        set_tests_properties(${names} PROPERTIES ENVIRONMENT_MODIFICATION "${modifications}")
        add_dependencies(${target} testmappings)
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
