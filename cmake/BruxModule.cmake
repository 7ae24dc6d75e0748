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

# brux_tests(LIBS libs... [UI_LIBS libs...]): one Qt Test executable per tst_*.cpp of the folder, run
# by ctest offscreen, with a pinned locale and time zone so that no result depends on the host. A
# test that includes a header of a ui/ folder is a screen test and also links UI_LIBS; every other
# test links the data-side LIBS only, so it builds without Qt Widgets like the code it tests.
# PARTS "<tst_name>:<test functions or function:row, comma-separated>" ... runs a long program as
# several ctest entries, each with its share of the test functions, so that they run side by side; a
# last entry runs every function and row that no part names, so nothing added later is left out.
function(brux_tests)
    cmake_parse_arguments(ARG "" "" "LIBS;UI_LIBS;PARTS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" prefix "${folder}")
    foreach(src ${tests})
        get_filename_component(base ${src} NAME_WE)
        set(target ${prefix}_${base})
        add_executable(${target} ${src})
        file(STRINGS ${src} screens REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/ui/")
        if(screens)
            target_link_libraries(${target} PRIVATE testsupport ${ARG_LIBS} ${ARG_UI_LIBS} Qt6::Test)
        else()
            brux_refuse_widgets(${src})
            target_link_libraries(${target} PRIVATE testsupport ${ARG_LIBS} Qt6::Test)
        endif()
        set(names)
        set(named)
        set(part 0)
        foreach(entry ${ARG_PARTS})
            if(entry MATCHES "^${base}:(.*)$")
                math(EXPR part "${part} + 1")
                string(REPLACE "," ";" functions "${CMAKE_MATCH_1}")
                add_test(NAME ${prefix}/${base}/${part} COMMAND ${target} ${functions})
                list(APPEND names ${prefix}/${base}/${part})
                list(APPEND named ${functions})
            endif()
        endforeach()
        if(names)
            math(EXPR part "${part} + 1")
            string(REPLACE ";" "\n" named "${named}")
            file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${base}.parts "${named}\n")
            add_test(NAME ${prefix}/${base}/${part}
                     COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}>
                             -DNAMED=${CMAKE_CURRENT_BINARY_DIR}/${base}.parts -P ${PROJECT_SOURCE_DIR}/cmake/RunRemainingTests.cmake)
            list(APPEND names ${prefix}/${base}/${part})
        else()
            add_test(NAME ${prefix}/${base} COMMAND ${target})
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
