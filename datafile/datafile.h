// The data side in one include: the data format, the country index, the database, the line
// reader, the line kinds of the data text, the three scans over a record and the levels read by
// them.
#pragma once

#include "datafile/country_index.h"
#include "datafile/database.h"
#include "datafile/format.h"
#include "datafile/levels.h"
#include "datafile/line_kinds.h"
#include "datafile/line_reader.h"
#include "datafile/scans.h"
