#pragma once
#include "writers/text/text_writer.h"
