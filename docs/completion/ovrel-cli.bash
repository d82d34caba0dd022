# bash completion for ovrel-cli

_ovrel_cli_refrigerants() {
    ovrel-cli refrigerants 2>/dev/null | awk 'NR > 3 && NF { print $1 }'
}

_ovrel_cli() {
    local cur prev words cword
    _init_completion || return

    local commands="geometry psychro folders fileprops refrigerants refrigerant rate size
        simulate report save open makers export-chart locations barometer"
    local rate_options="--model --maker --barometer --air-on --velocity --volume --refrigerant
        --evap --superheat --condensing --subcooling --factors --method --detail --tube --set"

    if [[ $cword -eq 1 ]]; then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    local command=${words[1]} options=""
    case $command in
        rate)         options="$rate_options --batch --jobs --json --help" ;;
        size)         options="$rate_options --duty --by --keep-airflow --batch --jobs --json --help" ;;
        simulate)     options="$rate_options --csv --json --help" ;;
        report)       options="$rate_options --file --units --diagnostics --data-text
                          --manufacturing --html --help" ;;
        save)         options="$rate_options --solve --json --help" ;;
        open)         options="--json --help" ;;
        geometry)     options="--model --maker --tube --code --set --json --help" ;;
        psychro)      options="--pa --pair --air --altitude --pressure-altitude --batch --jobs
                          --json --help" ;;
        refrigerants) options="--database --json --help" ;;
        refrigerant)  options="--name --t --superheat --table --csv --database --json --help" ;;
        makers)       options="--maker --json --help" ;;
        export-chart) options="--out --help" ;;
        locations)    options="--database --region --search --json --help" ;;
        barometer)    options="--altitude --pressure --json --help" ;;
        folders)      options="--json --help" ;;
        fileprops)    options="--program --json --help" ;;
        *)            return ;;
    esac

    if [[ $command == locations || $command == barometer ]]; then
        case $prev in
            --database|--region|--search|--altitude|--pressure) return ;;  # the user's own
        esac
    fi

    case $prev in
        --batch|--file|--database|--out)
            _filedir
            return ;;
        --refrigerant|--name)
            COMPREPLY=($(compgen -W "$(_ovrel_cli_refrigerants)" -- "$cur"))
            return ;;
        --maker)
            local IFS=$'\n'
            COMPREPLY=($(compgen -W "$(ovrel-cli makers 2>/dev/null)" -- "$cur"))
            return ;;
        --by)
            COMPREPLY=($(compgen -W "face height length rows fins rows-fins" -- "$cur"))
            return ;;
        --units)
            COMPREPLY=($(compgen -W "metric imperial" -- "$cur"))
            return ;;
        --method)
            COMPREPLY=($(compgen -W "standard detailed" -- "$cur"))
            return ;;
        --detail)
            COMPREPLY=($(compgen -W "segments= boiling=shah boiling=gungor-winterton
                friction=muller-steinhagen-heck friction=lockhart-martinelli saturation=follows
                saturation=fixed bends=on bends=off" -- "$cur"))
            compopt -o nospace 2>/dev/null
            return ;;
        --model|--barometer|--air-on|--velocity|--volume|--evap|--superheat|--condensing|\
        --subcooling|--factors|--jobs|--duty|--keep-airflow|--tube|--code|--set|--pa|--pair|\
        --air|--altitude|--pressure-altitude|--t|--table|--program)
            return ;;  # a value of the user's own
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ $command == save || $command == open || $command == fileprops ||
            $command == export-chart ]]; then
        _filedir '@(dqx|DQX|xml|XML)'
        [[ ${#COMPREPLY[@]} -eq 0 ]] && _filedir
    fi
} && complete -F _ovrel_cli ovrel-cli
