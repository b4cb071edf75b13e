# Small helpers shared by the layer folders.

macro(vx_add_layer_dir dir)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endmacro()

# vx_layer(<target> [EXCLUDE <files...>] DEPS <targets...>): a static library
# of every .cpp in the current folder (not its sub-folders) but the excluded
# ones, its headers found from the source root.
function(vx_layer name)
  cmake_parse_arguments(A "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(_x ${A_EXCLUDE})
    list(REMOVE_ITEM _src ${CMAKE_CURRENT_SOURCE_DIR}/${_x})
  endforeach()
  if(NOT _src)
    # A folder whose code has not landed yet: headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
endfunction()

# vx_test(<target> LABEL <label> DEPS <targets...>): one GoogleTest program of
# every .cpp in the current folder, registered with CTest. Its tests carry the
# label (unit or gui), except those that open a database: they are found by
# name (see VX_DB_SUITE in tests/support/TestDatabase.h) and labelled db
# (besides gui in a gui program).
# DECIMAL_COMMA registers the program's tests a second time under a
# decimal-comma locale; DRIVER_ROWS its SQLite database tests once more with
# the rows read through the SQLite driver instead of straight from the library.
function(vx_test name)
  cmake_parse_arguments(A "DECIMAL_COMMA;DRIVER_ROWS" "LABEL" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${A_DEPS} vx_testsupport GTest::gtest GTest::gmock)
  add_dependencies(${name} vx_dbpeek vx_dbworker)
  target_compile_definitions(${name} PRIVATE VX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(NOT A_LABEL)
    set(A_LABEL unit)
  endif()
  set(_db_labels db)
  if(NOT A_LABEL STREQUAL "unit")
    set(_db_labels ${A_LABEL} db)
  endif()
  set(_db_tests "Db/*:*Db.*")
  set(_env "ODBCSYSINI=${VX_ODBC_DIR}" "QT_QPA_PLATFORM=offscreen")
  set(_variants plain)
  if(A_DECIMAL_COMMA)
    list(APPEND _variants decimal_comma)
  endif()
  if(A_DRIVER_ROWS)
    list(APPEND _variants driver_rows)
  endif()
  # Labels and environments are lists, which the discovery's own PROPERTIES
  # would split into words: they are set by a script run after it.
  set(_script "")
  foreach(_variant ${_variants})
    set(_prefix "")
    set(_run_env ${_env})
    set(_kinds other db)
    set(_db_filter "${_db_tests}")
    if(_variant STREQUAL "decimal_comma")
      set(_prefix "decimal_comma.")
      list(APPEND _run_env "VX_TEST_LOCALE=de_DE.UTF-8")
    elseif(_variant STREQUAL "driver_rows")
      set(_prefix "driver_rows.")
      list(APPEND _run_env "VX_SQLITE_ROWS=driver")
      set(_kinds db)
      set(_db_filter "${_db_tests}-*/MariaDB")
    endif()
    foreach(_kind ${_kinds})
      set(_list ${name}_${_variant}_${_kind})
      set(_filter "${_db_filter}")
      set(_labels ${_db_labels})
      if(_kind STREQUAL "other")
        set(_filter "-${_db_tests}")
        set(_labels ${A_LABEL})
      endif()
      gtest_discover_tests(${name}
        TEST_PREFIX "${_prefix}"
        TEST_FILTER "${_filter}"
        TEST_LIST ${_list}
        DISCOVERY_TIMEOUT 60
        DISCOVERY_MODE PRE_TEST)
      string(APPEND _script "if(${_list})\n"
                            "  set_tests_properties(\${${_list}} PROPERTIES LABELS \"${_labels}\"\n"
                            "                      ENVIRONMENT \"${_run_env}\")\n"
                            "endif()\n")
    endforeach()
  endforeach()
  set(_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${_file} "${_script}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_file})
endfunction()
