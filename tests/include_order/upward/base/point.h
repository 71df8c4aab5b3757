#pragma once
#include "model/page.h"
