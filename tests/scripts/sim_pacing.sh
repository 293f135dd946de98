# The bundled players' first sessions in the simulator keep their milestones inside the bands of
# assets/sim/bands.json (sim_pacing.py).
exec python3 "$(dirname "$0")/sim_pacing.py" "$1"
