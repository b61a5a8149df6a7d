# Read by cpack for each generator. A Debian package must not put files
# under /usr/local, and the program finds its data only under the prefix it
# was built for, so a package needs a build configured for /usr.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR
    "This build is configured for ${CPACK_PACKAGING_INSTALL_PREFIX}; "
    "configure with -DCMAKE_INSTALL_PREFIX=/usr to build the Debian package.")
endif()
