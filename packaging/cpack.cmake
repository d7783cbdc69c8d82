# The Debian package (cpack -G DEB, run by scripts/package): one package with
# the programs, libraries, modules, headers and desktop files. Its library
# dependencies are computed from the binaries (dpkg-shlibdeps); the packers
# that serve the archive types without a module of our own are suggested.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR "The tolvane developers")
set(CPACK_PACKAGE_CONTACT "The tolvane developers <tolvane-devel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewers and libraries for old archive and picture formats")
set(CPACK_PACKAGE_DESCRIPTION
  "Two archive viewers (tolvane32, with several windows, and the small brisk32)\n\
show the members of ARC, ARJ, LZH, ZIP, ZOO, RAR and TAR archives and open\n\
members as text, as pictures or with the desktop's programs. The libraries\n\
corax32 (one interface to every archive type) and mirv32 (BMP, DXF, GIF,\n\
JPEG, PCX, PNG, TIFF and WMF pictures, and raw fax pages) come with\n\
command-line front ends, corax and mirv.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Private libraries of the package are found by the computed dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_BINARY_DIR}/lib")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "arj, lhasa, zoo")
# The shared libraries are announced to the dynamic linker by a trigger.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_CURRENT_LIST_DIR}/triggers")
include(CPack)
