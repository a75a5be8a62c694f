#include "nettool/workshop/WorkerThreads.h"

#include "platform/diag/Pending.h"

namespace zellforn {

void Show_Player_Thread(int) { PENDING(); }
void Sample_Receiver_Thread() { PENDING(); }
void Stop_Sample_Receiver() { PENDING(); }
void Start_Web_Remote(uint16_t) { PENDING(); }
void Clear_Production_Table() { PENDING(); }

} // namespace zellforn
