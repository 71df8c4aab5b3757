#pragma once
// The page model in one include: the element tree, the records beside it,
// marked areas, table grids and the capture lists.
#include "base/float_rect.h"
#include "base/measure_text_proc.h"
#include "model/capture_state.h"
#include "model/floating_item.h"
#include "model/logic_table.h"
#include "model/marked_area.h"
#include "model/page_font_record.h"
#include "model/page_image.h"
#include "model/page_link_record.h"
#include "model/path_records.h"
#include "model/rect_coverage.h"
#include "model/rect_helpers.h"
#include "model/text_base.h"
#include "model/text_line.h"
#include "model/text_page.h"
#include "model/text_word.h"
