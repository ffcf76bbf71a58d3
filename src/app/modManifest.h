#pragma once

// Qt needs no common-controls initialisation; kept so start-up reads as designed.
bool InitControls();
