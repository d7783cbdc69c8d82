# Helpers for the installed tree: pkg-config files for the public libraries.

# tolvane_pkg_config(<name> <description> <libs> <cflags>)
# Writes <name>.pc and installs it under lib/pkgconfig. The prefix is found
# from the file's own place (${pcfiledir}), so that an installed tree gives
# working flags under any prefix and after it is moved.
function(tolvane_pkg_config name description libs cflags)
  set(pc "${CMAKE_BINARY_DIR}/pkgconfig/${name}.pc")
  # From <prefix>/<libdir>/pkgconfig back up to <prefix>.
  file(RELATIVE_PATH up "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  string(REGEX REPLACE "/$" "" up "${up}")
  file(WRITE "${pc}" "prefix=\${pcfiledir}/${up}
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}

Name: ${name}
Description: ${description}
Version: ${PROJECT_VERSION}
Libs: -L\${libdir} ${libs}
Cflags: ${cflags}
")
  install(FILES "${pc}" DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

# tolvane_shared_library(<target>)
# A shared library of the system carries a version and a soname (lib*.so.0),
# as the libraries of a Linux system do, so that programs built against it
# keep working across compatible updates.
function(tolvane_shared_library target)
  set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION 0)
endfunction()

# tolvane_gzipped(<name> <input> <output>)
# Compresses <input> into <output> at build time (gzip -9n: the same bytes
# on every build), for man pages and change logs.
function(tolvane_gzipped name input output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9nc ${input} > ${output}
    DEPENDS ${input} VERBATIM)
  add_custom_target(gzip_${name} ALL DEPENDS ${output})
endfunction()
