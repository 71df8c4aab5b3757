/*
 * Lowest header of this include tree: it declares an empty Point and includes nothing.
 */
#pragma once
struct Point {};
