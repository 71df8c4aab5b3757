#include "model/page.h"
#include "writers/docx/docx_writer.h"
#include "fixtures/not_in_src.h"
#include <vector>
