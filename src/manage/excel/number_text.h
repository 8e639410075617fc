// Numbers of cells as the texts the import stores: the shortest decimal text of the value to
// the 15 significant digits a spreadsheet keeps ("1001", "3.5", "-5", "1000000").
#pragma once

#include <string>

namespace excel {

// Whole numbers have no decimal point; magnitudes from 1E+15 and below 1E-4 are written with
// an exponent ("1E+15", "1.5E-05"). Values that are not finite give the empty text.
std::string NumberText(double value);

}  // namespace excel
