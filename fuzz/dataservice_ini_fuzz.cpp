// The data service's INI file, which names the data folder.
#include "platform/dataservice/data_service_source.h"
#include "platform/dataservice/ft_status.h"

#include "fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto ini = kv::fuzz::ScratchFile("dataservice.ini", {data, size});
    std::filesystem::path folder;
    const kv::Long status = kv::ReadDataServiceIni(ini, folder);
    if (status != kv::ftstatus::Ok && status != kv::ftstatus::BadIni) std::abort();
    // A folder named is one the file system sees whole.
    if (status == kv::ftstatus::Ok && folder.string().find('\0') != std::string::npos) std::abort();
    return 0;
}
