#pragma once

// Waits while keeping the window alive: pending events run once, then the
// thread sleeps. 1 ms is raised to 15 ms; 0 or less only runs the events.
void Pause(int milliseconds);
