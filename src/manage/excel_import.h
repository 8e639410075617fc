// The participants page's import of participants from an Excel workbook, and the template
// workbook it offers for filling in.
#pragma once

#include <string>

#include "manage/excel/workbook.h"

namespace manage {

class DataWindow;

// "导入外部数据": the rows of a workbook the operator chooses become participants.
void OnImportClicked(DataWindow& window);
// Asks for the workbook and takes the header texts of its first worksheet; a cancelled dialog
// only clears importFileChosen. Gives the workbook as read from the file, once, for the rows'
// import (an empty one after a cancelled dialog).
excel::OpenedWorkbook ReadExcelHeaderRow(DataWindow& window);
// The lower-case letters of columns 1 to 60, "a" to "bh"; the empty text for any other number.
std::string FormatColumnLetters(int column);
void OpenParticipantsTable(DataWindow& window);
// Adds a participant for each row of the workbook's worksheet sheet1 below its header row, each
// column into the field its header text names, and runs the progress bar; all rows are stored
// or, when one cannot be, none.
void ImportExcelRows(DataWindow& window, const excel::OpenedWorkbook& workbook);
// "打开Excel导入模板": the template opens as a double-click would open it, with a reminder.
void OnOpenImportTemplateClicked(DataWindow& window);

}  // namespace manage
