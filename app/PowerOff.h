// The request to power off, once the held chord's count-down has run out.
#pragma once

// Asks the system to shut down and power off; 1 when it took the request.
int RequestPowerOff();
