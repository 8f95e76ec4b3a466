# `cpack -G DEB` in the build folder makes zentra_<version>_<arch>.deb from
# what `cmake --install` puts in place, under /usr. Its dependencies come from
# the binaries (dpkg-shlibdeps, from dpkg-dev), plus the Qt platform plugins,
# which no binary links to but without which no window opens.
set(CPACK_PACKAGE_NAME zentra)
set(CPACK_PACKAGE_VENDOR Quillmark)
set(CPACK_PACKAGE_CONTACT "Quillmark <zentra@quillmark.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "financial calculator that computes as the Zentra pocket calculator")
set(CPACK_PACKAGE_DESCRIPTION
    "Zentra is a desktop emulator of the Zentra pocket financial calculator. It\n"
    "computes exactly as the calculator does, with 12-digit decimal arithmetic\n"
    "and 15 digits while computing, in RPN, algebraic and chain modes, with time\n"
    "value of money, amortization, cash flows, bonds, depreciation, statistics,\n"
    "probability distributions and a root solver. zentra-cli computes the same\n"
    "in a terminal, and zentra-bcd runs its decimal arithmetic.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET zentra)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
endif()

include(CPack)
