#pragma once
// What the user reads about a job, the same in the desktop program and on
// the command line.

#include <string>

#include "link/SendEvents.h"

namespace lumitag::service {

// The message of a finished or refused job's result ("" for Success):
// "Open COM Port Failure!" for no device, "Send Failure!" for a failed
// write, the Busy text for a refused one.
std::string JobResultText(JobResult result);

// "another job is running on this program folder", in the user's language.
std::string AnotherJobText();

// "usb write error!", with the reason on a second line when there is one.
std::string WriteErrorText(const std::string& cause);

}  // namespace lumitag::service
