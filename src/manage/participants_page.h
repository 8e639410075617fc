// Page 5 of the data window: the participants in a grid, one of them in four edit boxes; new,
// save (with the lucky number kept unique), delete, and delete all with the draw screen's
// lists and labels cleared.
#pragma once

namespace tk {
class DataGrid;
}

namespace manage {

class DataWindow;

tk::DataGrid& ParticipantsGrid(DataWindow& window);

void InitParticipantsGrid(DataWindow& window);
// Appends every participant to the grid; callers that refill it empty it first.
void LoadParticipantsGrid(DataWindow& window);
void OnParticipantRowChanged(DataWindow& window);
void OnParticipantNewClicked(DataWindow& window);
void OnParticipantSaveClicked(DataWindow& window);
// Whether another participant has the lucky number typed, compared after trimming.
bool IsLuckyNumberTaken(DataWindow& window);
void OnParticipantDeleteClicked(DataWindow& window);
void ReselectParticipantAfterDelete(DataWindow& window);
void OnParticipantDeleteAllClicked(DataWindow& window);

}  // namespace manage
