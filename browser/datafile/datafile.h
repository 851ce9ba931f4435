// The data side of the browser in one include: the data format, the country index, the line reader,
// the line kinds of the data text, and the three scans over a record.
#pragma once

#include "browser/datafile/country_index.h"
#include "browser/datafile/format.h"
#include "browser/datafile/line_kinds.h"
#include "browser/datafile/line_reader.h"
#include "browser/datafile/scans.h"
