#pragma once
// The page model in one include: the element tree, the records beside it,
// marked areas, table grids and the capture lists.
#include "capture/capture_state.h"
#include "capture/float_rect.h"
#include "capture/floating_item.h"
#include "capture/marked_area.h"
#include "capture/page_font_record.h"
#include "capture/page_image.h"
#include "capture/page_link_record.h"
#include "capture/path_records.h"
#include "capture/rect_coverage.h"
#include "capture/text_base.h"
#include "capture/text_line.h"
#include "capture/text_page.h"
#include "capture/text_word.h"
#include "fonts/measure_text_proc.h"
#include "layout/rect_helpers.h"
#include "tables/logic_table.h"
