/*
 * Page header of the upward tree, included from the base header beneath it.
 */
#pragma once
struct Page {};
