// The data side in one include: the data format, the country index, the line reader,
// the line kinds of the data text, and the three scans over a record.
#pragma once

#include "datafile/country_index.h"
#include "datafile/format.h"
#include "datafile/line_kinds.h"
#include "datafile/line_reader.h"
#include "datafile/scans.h"
