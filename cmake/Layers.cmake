# The folders of src/, bottom to top: the road a page travels. A folder may
# include headers of its own folder and of the folders below it, never of
# one above it or of a peer on its own level (peers are joined by "|").
# The build (src/CMakeLists.txt) makes one library per folder from this list
# and CheckIncludes.cmake fails the build on an include that points up.
#
# writers/common sits below the engine: the engine commits the plain-text
# output through it. writers/ooxml is for what Word, PowerPoint and Excel
# share; a folder in the list may be empty.
set(REZIREZU_LAYERS
  base
  model
  fonts
  pdf
  render
  ocr
  layout
  tables
  paragraphs
  pipeline
  writers/common
  engine
  writers/ooxml
  "writers/docx|writers/text|writers/page_images|writers/rtf|writers/pptx|writers/sheet|writers/epub"
  writers
  app)
