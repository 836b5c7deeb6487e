#pragma once

// Start-up of the trainer: checks the bank beside the program and opens the setup window.
// Returns true when a window was opened (the event loop should then run).
bool Main();
