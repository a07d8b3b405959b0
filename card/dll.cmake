# Pelvanto.dll: the card roads (unit kartice) and the exports. The export list
# lives in pelvanto.def alone; --kill-at drops the stdcall decorations so the
# functions are exported by their plain names.
if(NOT WIN32 OR NOT TARGET card_exchange OR NOT TARGET card_db OR NOT TARGET card_windows)
  return()
endif()

add_library(card_roads STATIC ${CMAKE_CURRENT_LIST_DIR}/kartice.cpp)
target_link_libraries(card_roads PUBLIC card_exchange card_db card_windows vcl rtl)
pelvanto_target(card_roads)

configure_file(${CMAKE_CURRENT_LIST_DIR}/pelvanto.rc.in ${CMAKE_CURRENT_BINARY_DIR}/pelvanto.rc @ONLY)

# name: the DLL's file name; def: its export list; extra: sources only it has.
function(pelvanto_dll name def)
  add_library(${name} SHARED
    ${CMAKE_CURRENT_LIST_DIR}/pelvanto.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dll_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/export_boundary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/host_floating_point.cpp
    ${CMAKE_CURRENT_BINARY_DIR}/pelvanto.rc
    ${def}
    ${ARGN})
  target_link_libraries(${name} PRIVATE card_roads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/include)
  target_link_options(${name} PRIVATE -Wl,--kill-at -Wl,--enable-stdcall-fixup)
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
    IMPORT_PREFIX "" IMPORT_SUFFIX ".lib"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
  pelvanto_target(${name})
endfunction()

pelvanto_dll(Pelvanto ${CMAKE_CURRENT_LIST_DIR}/pelvanto.def)

# The same library with one more export, the live counts of its windows, GDI
# objects, device contexts and data modules, for the leak tests.
pelvanto_dll(PelvantoTest ${CMAKE_CURRENT_LIST_DIR}/pelvanto_test.def
  ${CMAKE_CURRENT_LIST_DIR}/live_counts_export.cpp)
