# Settings of one cpack run that depend on the generator.
if(CPACK_GENERATOR STREQUAL "STGZ")
    # The client only (one archive of one component), its files relative to the folder the user
    # installs into.
    list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 derleme)
    set(CPACK_INSTALL_CMAKE_PROJECTS "${derleme};ruvizezevuv;istemci;/")
    set(CPACK_COMPONENTS_ALL istemci)
    set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    set(CPACK_PACKAGING_INSTALL_PREFIX "")
    set(CPACK_PACKAGE_FILE_NAME RuvizezeVuvSetup)
    set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Parlavik Otomotiv B2B sipariş programı")
else()
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
