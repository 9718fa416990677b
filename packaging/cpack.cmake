# The Debian package: `cpack` (or `cpack -G DEB`) in a build directory configured with
# -DCMAKE_INSTALL_PREFIX=/usr makes terracidadela_VERSION-1_ARCH.deb from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME terracidadela)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The TerraCidadela developers")
set(CPACK_PACKAGE_CONTACT "The TerraCidadela developers <terracidadela@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "city-building game: govern a small city and win its elections")
# The long description, in lines short enough for a terminal of 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "You are the mayor of a city laid out on a square grid of blocks. Lay the"
  "entrance road, extend non-paved, paving-stone and asphalt roads from it,"
  "run power lines along them, place water pumps, schools, parks, hospitals"
  "and the other public buildings, and delimit the lots where your citizens"
  "build their houses and shops."
  ""
  "At the end of every year the city checks its services, draws up its budget"
  "and grows by itself. Every fourth year the citizens vote: keep them happy to"
  "stay in office and earn a place in the top ten of the mayors who governed"
  "the longest."
  ""
  "The game can also be driven by a script, without a window (batch mode).")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries are found from the program; the Qt platform plugins are only recommended by Qt,
# yet without them no window opens; Qt Multimedia is loaded with the first sound, so the
# program does not name it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6multimedia6")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# No maintainer scripts: installing and removing touch only the package's own files, never a
# player's game directory.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
