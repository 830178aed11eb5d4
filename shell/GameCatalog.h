#pragma once

class TfBaseForm;

// Makes the window of the game with this tag (owned by the application, not yet shown).
TfBaseForm* CreateGameWindow(int tag);
