// Page 0 of the data window: the company and event names of the first row of 公司信息表,
// shown in a list and two edit boxes and stored back, trimmed, by the modify button.
#pragma once

namespace manage {

class DataWindow;

void LoadCompanyInfo(DataWindow& window);
void OnCompanyModifyClicked(DataWindow& window);

}  // namespace manage
