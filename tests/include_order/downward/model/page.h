/*
 * Header one level up that includes only the base header below it.
 */
#pragma once
#include "base/point.h"
struct Page {};
