# Precompiled headers. Nearly every unit parses the same Qt and standard headers, which cost more
# than most units' own code; each kind of target gets them parsed once, in a header owned by a small
# target of its own, and reuses it. GCC takes a precompiled header only where the macros it tests are
# defined alike, so every target of a kind links the same Qt modules (brux_module and brux_tests see to
# it); a unit that differed would parse the headers itself and lose time, never correctness.
set(BRUX_PCH_CORE
    <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QMap> <QObject>
    <QRegularExpression> <QString> <QStringList> <QTextStream> <QVariant> <QVector>
    <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <stdexcept> <vector>)
set(BRUX_PCH_UI
    ${BRUX_PCH_CORE} <QApplication> <QComboBox> <QDialog> <QGridLayout> <QHBoxLayout> <QHeaderView> <QKeyEvent>
    <QLabel> <QLineEdit> <QPainter> <QPushButton> <QToolButton> <QVBoxLayout> <QWidget>)
set(BRUX_QT_CORE Qt6::Core Qt6::Gui Qt6::Xml Qt6::Network)
set(BRUX_QT_UI ${BRUX_QT_CORE} Qt6::Widgets Qt6::PrintSupport)

function(brux_pch_owner name)
    cmake_parse_arguments(ARG "" "" "LIBS;HEADERS" ${ARGN})
    set(source ${PROJECT_BINARY_DIR}/${name}.cpp)
    if(NOT EXISTS ${source})
        file(WRITE ${source} "")
    endif()
    add_library(${name} OBJECT ${source})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

brux_pch_owner(brux_pch_core LIBS ${BRUX_QT_CORE} HEADERS ${BRUX_PCH_CORE})
brux_pch_owner(brux_pch_ui LIBS ${BRUX_QT_UI} HEADERS ${BRUX_PCH_UI})
brux_pch_owner(brux_pch_test LIBS ${BRUX_QT_CORE} Qt6::Test HEADERS <QtTest> ${BRUX_PCH_CORE})
brux_pch_owner(brux_pch_test_ui LIBS ${BRUX_QT_UI} Qt6::Test HEADERS <QtTest> ${BRUX_PCH_UI})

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
        target_link_libraries(${name} PUBLIC ${BRUX_QT_CORE} ${ARG_DEPS})
        target_precompile_headers(${name} REUSE_FROM brux_pch_core)
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${BRUX_QT_CORE} ${ARG_DEPS})
    endif()
    file(GLOB ui_src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.h
                                       ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.qrc)
    if(ui_src)
        add_library(${name}_ui STATIC ${ui_src})
        target_include_directories(${name}_ui PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name}_ui PUBLIC ${name} ${BRUX_QT_UI} ${ARG_UI_DEPS})
        target_precompile_headers(${name}_ui REUSE_FROM brux_pch_ui)
    else()
        add_library(${name}_ui INTERFACE)
        target_link_libraries(${name}_ui INTERFACE ${name} ${BRUX_QT_UI} ${ARG_UI_DEPS})
    endif()
endfunction()

# brux_tests(LIBS libs... [UI_LIBS libs...]): one Qt Test executable per tst_*.cpp of the folder, run
# by ctest offscreen, with a pinned locale and time zone so that no result depends on the host. A
# test that includes a header of a ui/ folder is a screen test and also links UI_LIBS; every other
# test links the data-side LIBS only, so it builds without Qt Widgets like the code it tests.
function(brux_tests)
    cmake_parse_arguments(ARG "" "" "LIBS;UI_LIBS" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" prefix "${folder}")
    foreach(src ${tests})
        get_filename_component(base ${src} NAME_WE)
        set(target ${prefix}_${base})
        add_executable(${target} ${src})
        file(STRINGS ${src} screens REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*/ui/")
        if(screens)
            target_link_libraries(${target} PRIVATE testsupport ${ARG_LIBS} ${ARG_UI_LIBS} ${BRUX_QT_UI} Qt6::Test)
            target_precompile_headers(${target} REUSE_FROM brux_pch_test_ui)
        else()
            brux_refuse_widgets(${src})
            target_link_libraries(${target} PRIVATE testsupport ${ARG_LIBS} ${BRUX_QT_CORE} Qt6::Test)
            target_precompile_headers(${target} REUSE_FROM brux_pch_test)
        endif()
        add_test(NAME ${prefix}/${base} COMMAND ${target})
        set_tests_properties(${prefix}/${base} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=America/Sao_Paulo;LANG=C.UTF-8;LC_ALL=C.UTF-8;BRUX_SCHEMA_DIR=${PROJECT_SOURCE_DIR}/schema;BRUX_TESTS_DIR=${PROJECT_SOURCE_DIR}/tests;BRUX_TEST_TEMPLATE_DIR=${PROJECT_BINARY_DIR}/test-template;BRUX_TEST_SERVIDOR=${BRUX_TEST_SERVIDOR}"
            TIMEOUT 300)
        # A test that reaches the run's private Firebird server needs it started first.
        file(STRINGS ${src} servidor REGEX "ServidorDeTeste|Acesso::Servidor|linhasDeAcesso")
        if(servidor)
            set_tests_properties(${prefix}/${base} PROPERTIES FIXTURES_REQUIRED ServidorFirebird)
        endif()
    endforeach()
endfunction()
