#pragma once

// The program's start-up, from the process entry to the event loop.

#include <memory>

class App;

// Runs the whole program; returns its exit code.
int Main(int argc, char** argv);

// The application object goes to the caller's pointer as soon as it exists, so that it
// outlives a failure later in start-up, whose message it shows.
void EarlyStartup(int& argc, char** argv, std::unique_ptr<App>& application);
void InitFileTypes();
void NewAppInstance(int& argc, char** argv, std::unique_ptr<App>& application);
void ApplicationAddMenuHandlers();
void LateStartup();
void MakeDefaultView();
