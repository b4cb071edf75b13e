find_path(VX_ODBC_INCLUDE sql.h REQUIRED)
find_library(VX_ODBC_LIBRARY odbc REQUIRED)
# The reader of the ODBC ini files (a data source's own settings).
find_library(VX_ODBCINST_LIBRARY odbcinst REQUIRED)

find_file(VX_SQLITE_ODBC_DRIVER libsqlite3odbc.so
  PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/odbc /usr/lib/odbc /usr/lib64 /usr/local/lib
  NO_DEFAULT_PATH)
find_file(VX_MARIADB_ODBC_DRIVER libmaodbc.so
  PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/odbc /usr/lib/odbc /usr/lib64 /usr/local/lib
  NO_DEFAULT_PATH)

set(VX_ODBC_DIR ${CMAKE_BINARY_DIR}/odbc)
file(MAKE_DIRECTORY ${VX_ODBC_DIR})
set(_inst "")
if(VX_SQLITE_ODBC_DRIVER)
  string(APPEND _inst "[SQLite3]\nDescription=SQLite 3 ODBC driver\nDriver=${VX_SQLITE_ODBC_DRIVER}\nUsageCount=1\n\n")
endif()
if(VX_MARIADB_ODBC_DRIVER)
  string(APPEND _inst "[MariaDB]\nDescription=MariaDB ODBC driver\nDriver=${VX_MARIADB_ODBC_DRIVER}\nUsageCount=1\n\n")
endif()
file(WRITE ${VX_ODBC_DIR}/odbcinst.ini "${_inst}")
if(NOT EXISTS ${VX_ODBC_DIR}/odbc.ini)
  file(WRITE ${VX_ODBC_DIR}/odbc.ini "")
endif()
