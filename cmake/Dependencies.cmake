# Every library comes from Debian 12 packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(pugixml REQUIRED)
find_package(GTest REQUIRED)
find_package(Iconv REQUIRED)

pkg_check_modules(TESSERACT REQUIRED IMPORTED_TARGET tesseract lept)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)

# MuPDF ships static archives only, and its pkg-config file names no
# dependencies that work; name them here. The archives are linked whole into
# the shared core library (tests), and as plain archives into each program
# through the core's archive.
find_library(MUPDF_LIBRARY NAMES libmupdf.a mupdf REQUIRED)
find_library(MUPDF_THIRD_LIBRARY NAMES libmupdf-third.a mupdf-third REQUIRED)
find_library(MUJS_LIBRARY NAMES mujs REQUIRED)
find_library(GUMBO_LIBRARY NAMES gumbo REQUIRED)
find_library(OPENJP2_LIBRARY NAMES openjp2 REQUIRED)
find_library(JBIG2DEC_LIBRARY NAMES jbig2dec REQUIRED)
find_path(MUPDF_INCLUDE_DIR mupdf/fitz.h REQUIRED)

add_library(mupdf_static INTERFACE)
target_include_directories(mupdf_static INTERFACE ${MUPDF_INCLUDE_DIR})
# Whole archives: tests and tools call parts of the library (PDF writing,
# encryption) that the core itself never references.
target_link_libraries(mupdf_static INTERFACE
  "$<LINK_LIBRARY:WHOLE_ARCHIVE,${MUPDF_LIBRARY},${MUPDF_THIRD_LIBRARY}>" ${MUJS_LIBRARY} ${GUMBO_LIBRARY}
  ${OPENJP2_LIBRARY} ${JBIG2DEC_LIBRARY} PkgConfig::HARFBUZZ
  Freetype::Freetype JPEG::JPEG ZLIB::ZLIB m)
add_library(mupdf_archives INTERFACE)
target_include_directories(mupdf_archives INTERFACE ${MUPDF_INCLUDE_DIR})
target_link_libraries(mupdf_archives INTERFACE
  ${MUPDF_LIBRARY} ${MUPDF_THIRD_LIBRARY} ${MUJS_LIBRARY} ${GUMBO_LIBRARY}
  ${OPENJP2_LIBRARY} ${JBIG2DEC_LIBRARY} PkgConfig::HARFBUZZ
  Freetype::Freetype JPEG::JPEG ZLIB::ZLIB m)
