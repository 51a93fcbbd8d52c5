#pragma once
// One of the fault shim's orders (fault_shim.cpp), given for as long as the object lives.
#include <stdlib.h>

#include <string>

class fault {
public:
    fault(const char* order, const std::string& value) : order_(order) { ::setenv(order, value.c_str(), 1); }
    fault(const fault&) = delete;
    fault& operator=(const fault&) = delete;
    ~fault() { ::unsetenv(order_); }

private:
    const char* order_;
};

// The folder fsyncs that went through so far.
extern "C" int fault_shim_folder_syncs();
