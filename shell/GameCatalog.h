#pragma once

class TfBaseForm;

// Makes the window of the game with this tag (owned by the application, not yet shown); nullptr for a
// tag that is no game.
TfBaseForm* CreateGameWindow(int tag);
