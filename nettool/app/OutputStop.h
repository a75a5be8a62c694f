#pragma once
// What every way out of the tool does before it goes: nothing goes on streaming to an
// interface or to the Art-Net network, and every open interface is closed (its closing record
// leaves it dark); a recording still running keeps every sample taken and its files are
// closed as STOP closes them. The normal end runs it after the window has closed; as a stop
// hook it runs before an untrapped error's box comes up, in rt::End and on std::terminate,
// while the window still stands.
//
// Touches no control, so it may run on any thread that is none of the workers it joins.
class TForm1;

namespace zellforn {

// Stops the load test, the Art-Net playback, the show player's threads, the sample receiver
// and the sampler file thread, closes a running recording's files, then closes every open
// interface and ends the driver. Runs once; later calls do nothing until Arm_Output_Stop
// arms it again.
void Stop_All_Output(TForm1& form) noexcept;

// Registers Stop_All_Output for `form` as a stop hook (one at a time: arming again replaces it)
// and has std::terminate run the stop hooks (rt::StopOnTerminate).
void Arm_Output_Stop(TForm1& form);
// Removes the hook (tests); std::terminate still runs whatever hooks remain.
void Disarm_Output_Stop();

} // namespace zellforn
