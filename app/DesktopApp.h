#pragma once
namespace bs::app { int RunDesktop(int argc, char** argv); }
