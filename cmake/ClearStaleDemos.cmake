# cmake -DFOLDER=<seeded demos> -DLIBRARIES=<file listing libraries, one a line> -P ClearStaleDemos.cmake
# The set-up step of a test run. The demos the tests seed stay in FOLDER from one run to the next, so
# a run seeds only what no earlier run of the same code seeded; they go, all of them, when the contents
# of any library that seeding runs differ from those they were seeded by (the libraries' hashes are
# kept beside them). A demo is the seed's rows as the schema, the demo's generator and the modules it
# computes with make them, so no run takes one that other code made.
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${LIBRARIES}" libraries)
set(stamp "")
set(missing "")
foreach(library IN LISTS libraries)
    if(EXISTS "${library}")
        file(SHA1 "${library}" hash)
        string(APPEND stamp "${hash} ${library}\n")
    else()
        set(missing "${library}")
    endif()
endforeach()
set(kept "${FOLDER}/bibliotecas.txt")
# A library not built (a build of some targets alone): the demos are seeded anew, and kept for this
# run only.
if(missing OR NOT libraries)
    file(REMOVE_RECURSE "${FOLDER}")
    file(MAKE_DIRECTORY "${FOLDER}")
    message(STATUS "${FOLDER} emptied: ${missing} is not built.")
    return()
endif()
if(EXISTS "${kept}")
    file(READ "${kept}" previous)
    if(previous STREQUAL stamp)
        message(STATUS "The demos seeded by these libraries stay in ${FOLDER}.")
        return()
    endif()
endif()
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
file(WRITE "${kept}" "${stamp}")
message(STATUS "${FOLDER} emptied: the libraries that seed the demos changed.")
