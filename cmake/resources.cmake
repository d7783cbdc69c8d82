# tolvane_string_table(<target> <resource file> <C++ symbol>)
# Compiles a string table file into the target as a platform::StringTable
# named <symbol> (in namespace resources).
function(tolvane_string_table target file symbol)
  get_filename_component(abs "${file}" ABSOLUTE)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${symbol}_strings.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND rcstrings "${abs}" "${symbol}" "${out}"
    DEPENDS rcstrings "${abs}"
    COMMENT "String table ${symbol}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()

# tolvane_resource_table(<target> <folder> <symbol>)
# Compiles every resource file of <folder> (strings, menus, accelerators,
# images, dialogs, version; see tools/rcres.cpp) into the target as a
# platform::ResourceTable named <symbol> (in namespace resources).
function(tolvane_resource_table target folder symbol)
  get_filename_component(abs "${folder}" ABSOLUTE)
  file(GLOB inputs CONFIGURE_DEPENDS
    "${abs}/*.strings" "${abs}/*.menus" "${abs}/*.accel"
    "${abs}/*.images" "${abs}/*.dialogs" "${abs}/*.version")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${symbol}_resources.cpp")
  set(dep "${CMAKE_CURRENT_BINARY_DIR}/${symbol}_resources.d")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND rcres "${abs}" "${symbol}" "${out}" "${dep}"
    DEPENDS rcres ${inputs}
    DEPFILE "${dep}"
    COMMENT "Resource table ${symbol}"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
