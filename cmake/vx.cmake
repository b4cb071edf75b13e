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
# every .cpp in the current folder, registered with CTest.
# DECIMAL_COMMA registers the program's tests a second time under a
# decimal-comma locale.
function(vx_test name)
  cmake_parse_arguments(A "DECIMAL_COMMA" "LABEL" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${A_DEPS} vx_testsupport GTest::gtest GTest::gmock)
  add_dependencies(${name} vx_dbpeek)
  target_compile_definitions(${name} PRIVATE VX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(NOT A_LABEL)
    set(A_LABEL unit)
  endif()
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${A_LABEL}
               ENVIRONMENT "ODBCSYSINI=${VX_ODBC_DIR};QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
  if(A_DECIMAL_COMMA)
    gtest_discover_tests(${name}
      TEST_PREFIX "decimal_comma."
      PROPERTIES LABELS ${A_LABEL}
                 ENVIRONMENT "ODBCSYSINI=${VX_ODBC_DIR};QT_QPA_PLATFORM=offscreen;VX_TEST_LOCALE=de_DE.UTF-8"
      DISCOVERY_TIMEOUT 60
      DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()
